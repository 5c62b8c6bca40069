#pragma once
// CanvasGroup (opacity group): alpha, interactability and hit testing for a
// whole subtree. Alphas multiply down the tree; a group that is not
// interactable (or does not block raycasts) makes everything below it so.
// A group with ignoreParentGroups starts afresh from its own values.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

class CanvasGroup final : public Component {
    ENGINE_COMPONENT(CanvasGroup)

    float alpha = 1.0f;  // 0..1, multiplies every graphic below
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void VisitFields(FieldVisitor& fields) override;
};

/// The combined effect of the opacity groups on an element and above it.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// Adds the groups of `object` itself to its parent's combined state.
GroupState ApplyGroups(const GroupState& parent, const GameObject& object);
/// The combined state of `object`, walking up to its root canvas.
GroupState ResolveGroups(const GameObject& object);

}  // namespace engine::ui
