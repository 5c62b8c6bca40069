#pragma once
// TextMeasurer: how much room a text takes, for layout (content that fits its
// text, scroll areas of long texts). The renderer's text module implements it
// with the real font; ApproximateTextMeasurer serves headless runs and tests.
#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <string_view>

namespace engine::ui {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    /// Width and height of `text` (UTF-8) at `size` (em, reference units) when
    /// lines wrap at `maxWidth` (infinite: no wrapping); '\n' breaks lines.
    virtual glm::vec2 Measure(std::string_view text, float size,
                              float maxWidth = std::numeric_limits<float>::infinity(),
                              float lineSpacing = 1.0f) const = 0;
};

/// Fixed advances: 1 em for wide (CJK, full-width) characters, 0.55 em for
/// others, 0.3 em for spaces; lines 1.2 em apart. Wraps at spaces and between
/// wide characters, like the real layout.
class ApproximateTextMeasurer final : public TextMeasurer {
public:
    glm::vec2 Measure(std::string_view text, float size,
                      float maxWidth = std::numeric_limits<float>::infinity(),
                      float lineSpacing = 1.0f) const override;
};

/// True for characters that take a full em (CJK ideographs, kana, hangul, full-width forms).
bool IsWideCharacter(char32_t codepoint);

}  // namespace engine::ui
