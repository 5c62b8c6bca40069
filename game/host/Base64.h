#pragma once
// Standard Base64 (RFC 4648, "+/" alphabet, "=" padding) to bytes.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

/// The bytes, or nothing when the text is not Base64. White space is skipped;
/// the rest must be whole groups of four characters with padding only at the end.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);
