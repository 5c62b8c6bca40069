#pragma once
// Text: a UTF-8 string drawn in the element's rectangle with the game's font.
// A layout may give the text in variants (TextVariants.h); the one the UI's
// picker chose as the template was built shows, and ApplyVariants picks again.
#include <array>
#include <string>
#include <string_view>

#include "Graphic.h"
#include "TextVariants.h"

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

    /// The layout's variants of the text (none when it gave a single string).
    const TextVariants& textVariants() const { return variants_; }
    /// The text of the variant named `name`, or "" when there is none such.
    std::string_view Variant(std::string_view name) const;
    /// Shows the variant `picker` chooses; nothing happens without variants.
    void ApplyVariants(const TextVariantPicker& picker);

    void Draw(DrawContext& context) const override;
    void VisitFields(FieldVisitor& fields) override;
    void VisitChoices(ChoiceVisitor& choices) override;
    void SetTextVariants(std::string_view field, const TextVariants& variants) override;

private:
    TextVariants variants_;
};

}  // namespace engine::ui
