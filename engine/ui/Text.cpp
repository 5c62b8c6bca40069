/*
 * Measures a text element, picks among its variants and turns it into a draw item. Drawing reads
 * the current fields each time, so a changed text or colour shows at the next draw without further
 * calls.
 */
#include "Text.h"

#include <limits>

#include "UiSystem.h"

namespace engine::ui {

glm::vec2 Text::PreferredSize(float maxWidth) const {
    const float limit = wrap ? maxWidth : std::numeric_limits<float>::infinity();
    // An element not attached to an engine has no UiSystem to ask, so the approximate measurer
    // stands in.
    const UiSystem* ui = attached() ? engine().Service<UiSystem>() : nullptr;
    if (ui) return ui->textMeasurer().Measure(text, fontSize, limit, lineSpacing);
    return ApproximateTextMeasurer().Measure(text, fontSize, limit, lineSpacing);
}

// The view points into variants_ and is valid only until the variants are replaced.
std::string_view Text::Variant(std::string_view name) const {
    for (const TextVariant& variant : variants_)
        if (variant.name == name) return variant.text;
    return {};
}

// When the picker refuses, the current text stays and its reason is dropped. The picker must not
// be an empty std::function, since calling one throws.
void Text::ApplyVariants(const TextVariantPicker& picker) {
    if (variants_.empty()) return;
    std::string chosen, problem;
    if (picker(variants_, chosen, problem)) text = std::move(chosen);
}

void Text::SetTextVariants(std::string_view field, const TextVariants& variants) {
    if (field == "text") variants_ = variants;
}

void Text::Draw(DrawContext& context) const {
    const glm::vec4 drawColor = DrawColor(context.groupAlpha);
    if (drawColor.a <= 0.0f || text.empty()) return;
    const Quad2D placed = MakeDrawQuad(context.frame.toScreen, context.frame.rect);
    Text2D item;
    item.text = text;
    item.box = placed.rect;
    item.transform = placed.transform;
    item.style.size = fontSize;
    item.style.color = drawColor;
    // Alignment is numbered row by row, three to a row: LowerCenter is 7, giving column 1 and row
    // 2. Reordering the enum breaks this and kAlignmentNames.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    item.style.horizontal = static_cast<engine::HorizontalAlign>(column);
    item.style.vertical = static_cast<engine::VerticalAlign>(row);
    item.style.wrap = wrap;
    item.style.lineSpacing = lineSpacing;
    glm::vec4 effect = effectColor;
    // Makes the effects fade with the text: effect alpha 0.8 on text at 0.5 gives 0.4.
    effect.a *= drawColor.a;
    if (outline) {
        item.outline = outlineWidth;
        item.outlineColor = effect;
    }
    if (shadow) {
        item.shadowOffset = glm::vec2(shadowDistance);  // down and to the right
        item.shadowColor = effect;
    }
    item.clip = context.clip;
    context.list.Add(std::move(item));
}

void Text::VisitFields(FieldVisitor& fields) {
    Graphic::VisitFields(fields);
    fields.Field("text", text);
    fields.Field("fontSize", fontSize);
    fields.Field("wrap", wrap);
    fields.Field("lineSpacing", lineSpacing);
    fields.Field("outline", outline);
    fields.Field("shadow", shadow);
    fields.Field("effectColor", effectColor);
    fields.Field("outlineWidth", outlineWidth);
    fields.Field("shadowDistance", shadowDistance);
}

void Text::VisitChoices(ChoiceVisitor& choices) {
    choices.Choice("alignment", alignment, kAlignmentNames);
}

}  // namespace engine::ui
