/*
 * Walks a canvas depth first and hands each visited element to a callback with the frame, opacity
 * groups and mask clip inherited from above. These travel down as arguments of the recursion,
 * while the depth counter is shared by the whole walk.
 */
#include "engine/ui/internal/CanvasWalker.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"

namespace engine::ui {

namespace {
struct Walker {
    const std::function<void(const ElementVisit&)>& visit;
    int depth = 0;

    void Visit(GameObject& object, const ElementFrame& frame, const GroupState& parentGroups,
               const std::optional<Rect>& clip) {
        const GroupState groups = ApplyGroups(parentGroups, object);
        visit(ElementVisit{object, frame, groups, clip, depth++});
        // A mask narrows the clip for its children, not for itself, and nested masks intersect. No
        // value means no clipping.
        std::optional<Rect> childClip = clip;
        if (const auto* mask = object.GetComponent<Mask>(); mask && mask->enabled()) {
            const Rect own = TransformBounds(frame.toScreen, frame.rect);
            childClip = clip ? clip->Intersect(own) : own;
        }
        const auto children = object.transform().children();  // a visit may reorder siblings
        for (GameObject* child : children) {
            if (!child->activeSelf() || child->IsDestroyPending()) continue;
            Visit(*child, ChildFrame(frame, *child), groups, childClip);
        }
    }
};
}  // namespace

void WalkCanvas(const Canvas& canvas, const std::function<void(const ElementVisit&)>& visit) {
    GameObject& root = canvas.gameObject();
    if (!root.activeInHierarchy()) return;
    Walker walker{visit};
    walker.Visit(root, canvas.RootFrame(), GroupState{}, std::nullopt);
}

}  // namespace engine::ui
