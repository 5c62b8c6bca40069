#pragma once
// The one UTF-8 decoder of the engine (text layout, text measuring).
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Codepoints of UTF-8 text. Each malformed piece (a stray byte, a sequence cut
/// short, an overlong form, a surrogate, a value past U+10FFFF) becomes one
/// U+FFFD and decoding goes on with the byte after it.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
