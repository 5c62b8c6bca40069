/*
 * Folds the enabled groups of an object and its ancestors into one GroupState. ResolveGroups
 * recurses up to the root first, then ApplyGroups adds each object's own groups on the way back
 * down.
 */
#include "CanvasGroup.h"

#include "Canvas.h"

namespace engine::ui {

void CanvasGroup::VisitFields(FieldVisitor& fields) {
    fields.Field("alpha", alpha);
    fields.Field("interactable", interactable);
    fields.Field("blocksRaycasts", blocksRaycasts);
    fields.Field("ignoreParentGroups", ignoreParentGroups);
}

GroupState ApplyGroups(const GroupState& parent, const GameObject& object) {
    GroupState state = parent;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        // Also drops what earlier groups on this same object contributed, so the order of
        // GetComponents matters.
        if (group->ignoreParentGroups) state = GroupState{};
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    return state;
}

GroupState ResolveGroups(const GameObject& object) {
    const GameObject* parent = object.transform().parent();
    const auto* canvas = object.GetComponent<Canvas>();
    const bool isRoot = !parent || (canvas && canvas->IsRootCanvas());
    // A nested canvas does not stop the walk.
    return ApplyGroups(isRoot ? GroupState{} : ResolveGroups(*parent), object);
}

}  // namespace engine::ui
