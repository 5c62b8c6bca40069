/*
 * Sizes the element's rectangle from the preferred size of its Text. Apply does nothing unless
 * both components are present, and an Unconstrained axis keeps its size.
 */
#include "ContentSizeFitter.h"

#include <limits>

#include "RectTransform.h"
#include "Text.h"

namespace engine::ui {

void ContentSizeFitter::Apply() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    const auto* text = gameObject().GetComponent<Text>();
    if (!rect || !text) return;
    // Width must be set before height: the height is measured at the rectangle's current width, so
    // the reverse order would use the old one.
    if (horizontalFit == FitMode::PreferredSize)
        rect->SetSizeWithCurrentAnchors(
            RectTransform::Axis::Horizontal,
            text->PreferredSize(std::numeric_limits<float>::infinity()).x);
    if (verticalFit == FitMode::PreferredSize)
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                        text->PreferredSize(rect->rect().width).y);
}

void ContentSizeFitter::VisitChoices(ChoiceVisitor& choices) {
    choices.Choice("horizontalFit", horizontalFit, kFitModeNames);
    choices.Choice("verticalFit", verticalFit, kFitModeNames);
}

}  // namespace engine::ui
