#pragma once
// ContentSizeFitter: sizes the element to the Text on the same object (the
// content of a scroll area holding a long text). UiSystem::RefreshLayout
// applies it before hits and drawing.
#include <array>
#include <string_view>

#include "LayoutHooks.h"
#include "engine/core/Component.h"

namespace engine::ui {

class ContentSizeFitter final : public Component, public LayoutHooks {
    ENGINE_COMPONENT(ContentSizeFitter)

    enum class FitMode { Unconstrained, PreferredSize };
    static constexpr std::array<std::string_view, 2> kFitModeNames{"unconstrained", "preferred"};

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;

    /// Resizes the rectangle now.
    void Apply();

    void VisitChoices(ChoiceVisitor& choices) override;
};

}  // namespace engine::ui
