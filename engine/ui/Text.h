#pragma once
// Text: a UTF-8 string drawn in the element's rectangle with the game's font.
// A layout may give both language variants; the one of the language the
// template was built with shows, and ApplyLanguage switches later.
#include <array>
#include <string>
#include <string_view>

#include "Graphic.h"
#include "UiLanguage.h"

namespace engine::ui {

class Text final : public Graphic {
    ENGINE_COMPONENT(Text)

    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };
    static constexpr std::array<std::string_view, 9> kAlignmentNames{
        "upperLeft",   "upperCenter", "upperRight",  "middleLeft", "middleCenter",
        "middleRight", "lowerLeft",   "lowerCenter", "lowerRight"};

    std::string text;        // UTF-8; '\n' breaks the line
    float fontSize = 36.0f;  // reference units; at least 36 for readability
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = true;          // break lines at the rectangle's width
    float lineSpacing = 1.0f;  // multiplies the font's line height
    bool outline = false;      // dark outline of outlineWidth around the glyphs
    bool shadow = false;       // drop shadow offset down-right by shadowDistance
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.8f};  // outline and shadow colour
    float outlineWidth = 3.0f;                      // reference units
    float shadowDistance = 4.0f;                    // reference units

    /// Width and height of the text at its size, wrapping at `maxWidth` when wrap is on.
    glm::vec2 PreferredSize(float maxWidth) const;

    /// The layout's variants ("" when it gave a single string).
    const std::string& englishText() const { return english_; }
    const std::string& chineseText() const { return chinese_; }
    /// Shows the variant of `language`; nothing happens without variants.
    void ApplyLanguage(UiLanguage language);

    void Draw(DrawContext& context) const override;
    void VisitFields(FieldVisitor& fields) override;
    void VisitChoices(ChoiceVisitor& choices) override;
    void SetLanguageVariants(std::string_view field, const std::string& english,
                             const std::string& chinese) override;

private:
    std::string english_;
    std::string chinese_;
};

}  // namespace engine::ui
