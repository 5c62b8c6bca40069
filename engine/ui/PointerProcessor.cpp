/*
 * Keeps one record per pointer id and turns its presses, moves and releases into handler calls on
 * the elements that a raycast finds. A press stores who took it and who may drag, later moves use
 * that to start and feed a drag, and the release settles click, drop and drag end before clearing
 * it. Hover is tracked beside this as a chain of elements from the hit one up to its root.
 * Handlers may call back in here, so records are shared pointers that callers hold while events
 * run.
 */
#include "PointerProcessor.h"

#include <algorithm>

#include "EventHandlers.h"
#include "EventSystem.h"
#include "ExecuteEvents.h"
#include "UiSystem.h"

namespace engine::ui {

namespace {
constexpr double kDoubleClickSeconds = 0.3;

// Finds the nearest object that is in both parent chains, where an object counts as part of its
// own chain. Gives nullptr when either is null or they have different roots.
GameObject* CommonAncestor(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->transform().parent())
        for (GameObject* y = b; y; y = y->transform().parent())
            if (x == y) return x;
    return nullptr;
}
}  // namespace

// Creates the record on first use. Callers keep the returned shared pointer, so the record
// survives a handler that makes the processor forget it.
std::shared_ptr<PointerProcessor::Pointer> PointerProcessor::Get(int pointerId) {
    auto& slot = pointers_[pointerId];
    if (!slot) {
        slot = std::make_shared<Pointer>();
        slot->data.pointerId = pointerId;
    }
    return slot;
}

// Takes the first hit as the target, so it relies on RaycastAll putting the topmost one in front.
RaycastResult PointerProcessor::RaycastAt(glm::vec2 position) const {
    std::vector<RaycastResult> hits = events_.RaycastAll(position);
    return hits.empty() ? RaycastResult{} : hits.front();
}

void PointerProcessor::UpdatePosition(Pointer& pointer, glm::vec2 position) {
    pointer.data.delta = pointer.placed ? position - pointer.data.position : glm::vec2(0.0f);
    pointer.data.position = position;
    pointer.placed = true;
}

// Moves hover from the old element to the new one, touching only the parts of the two chains that
// differ. Going from Panel > A > Icon to Panel > B exits Icon, then A, and enters B; Panel gets no
// event.
void PointerProcessor::EnterAndExit(PointerEventData& data, GameObject* newEnter) {
    auto exit = [&](GameObject* object) {
        events::Execute<IPointerExitHandler>(
            object, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    };
    if (!newEnter || !data.pointerEnter) {
        // Iterates over a copy, since an exit handler that leads back here could change the list
        // during the loop.
        const auto hovered = data.hovered;
        for (const Ref<GameObject>& object : hovered) exit(object.get());
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    GameObject* oldEnter = data.pointerEnter.get();
    if (oldEnter == newEnter) return;
    // With no old element there is no common ancestor, so the whole new chain is entered up to its
    // root.
    GameObject* common = CommonAncestor(oldEnter, newEnter);
    for (GameObject* at = oldEnter; at && at != common; at = at->transform().parent()) {
        exit(at);
        // Drops references that have become empty along with the exited object.
        std::erase_if(data.hovered, [at](const Ref<GameObject>& h) { return !h || h.get() == at; });
    }
    // Set before the enter calls, so handlers already see the new element as the hovered one.
    data.pointerEnter = newEnter;
    for (GameObject* at = newEnter; at && at != common; at = at->transform().parent()) {
        events::Execute<IPointerEnterHandler>(
            at, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        data.hovered.emplace_back(at);
    }
}

void PointerProcessor::Press(int pointerId, glm::vec2 position, PointerButton button) {
    const std::shared_ptr<Pointer> pointer = Get(pointerId);
    if (pointer->pressed) return Move(pointerId, position);
    PointerEventData& data = pointer->data;
    UpdatePosition(*pointer, position);
    data.button = button;
    const RaycastResult hit = RaycastAt(position);
    GameObject* over = hit.gameObject.get();
    data.pointerCurrentRaycast = hit;
    data.pointerPressRaycast = hit;
    data.eligibleForClick = true;
    // Clears the jump from the last hover position, which is not movement of this press.
    data.delta = glm::vec2(0.0f);
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = position;
    data.used = false;
    pointer->pressed = true;
    EnterAndExit(data, over);

    GameObject* pressed = events::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An element that handles only clicks must still become pointerPress, or its click could not
    // match on release.
    if (!pressed) pressed = events::GetEventHandler<IPointerClickHandler>(over);
    const double now = events_.ui().engine().time().unscaledTime;
    if (pressed && pressed == data.pointerPress.get() && now - data.clickTime < kDoubleClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    // Looked up apart from the press receiver: a press on a button inside a scroll area can give
    // the button the press and the area the drag.
    data.pointerDrag = events::GetEventHandler<IDragHandler>(over);
    // Sent before any movement, so a handler that clears useDragThreshold lets the drag begin with
    // the first move.
    if (GameObject* drag = data.pointerDrag.get())
        events::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

// Raycasts even when the position is unchanged, so an element that slides under a resting pointer
// still gets its enter event.
void PointerProcessor::Move(int pointerId, glm::vec2 position) {
    const std::shared_ptr<Pointer> pointer = Get(pointerId);
    UpdatePosition(*pointer, position);
    const RaycastResult hit = RaycastAt(position);
    pointer->data.pointerCurrentRaycast = hit;
    EnterAndExit(pointer->data, hit.gameObject.get());
    if (pointer->pressed) ProcessDrag(*pointer);
}

void PointerProcessor::ProcessDrag(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    GameObject* drag = data.pointerDrag.get();
    if (!data.IsPointerMoving() || !drag) return;
    if (!data.dragging) {
        const glm::vec2 moved = data.position - data.pressPosition;
        const float threshold = events_.pixelDragThreshold;
        // Distance is measured from the press point, so slow movement adds up over frames. Squares
        // avoid a root: with a threshold of 10, a move of (6, 8) gives 100 >= 100 and starts the
        // drag.
        if (!data.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
            events::Execute<IBeginDragHandler>(drag,
                                               [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // An element that took both press and drag keeps its press, so it can still be clicked when
    // released over itself.
    if (GameObject* pressed = data.pointerPress.get(); pressed != drag) {
        // The drag takes over: the pressed element is let go without a click.
        events::Execute<IPointerUpHandler>(pressed,
                                           [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    events::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

// A pressed pointer goes through the full release. An unpressed one is only acted on with
// `forget`, which ends its hover and drops the record.
void PointerProcessor::Release(int pointerId, glm::vec2 position, bool forget) {
    auto found = pointers_.find(pointerId);
    if (found == pointers_.end()) return;
    const std::shared_ptr<Pointer> pointer = found->second;
    if (pointer->pressed) return DoRelease(*pointer, position, forget);
    if (!forget) return;
    EnterAndExit(pointer->data, nullptr);
    // Searches again because exit handlers may have erased or replaced the entry, leaving the
    // first iterator unusable.
    if (auto again = pointers_.find(pointerId);
        again != pointers_.end() && again->second == pointer)
        pointers_.erase(again);
}

// The caller must hold a shared pointer to `pointer`, as the last step or a handler may erase its
// map entry. PointerUp comes first, then click or drop, then EndDrag, then the hover change.
void PointerProcessor::DoRelease(Pointer& pointer, glm::vec2 position, bool forget) {
    PointerEventData& data = pointer.data;
    UpdatePosition(pointer, position);
    const RaycastResult hit = RaycastAt(position);
    GameObject* over = hit.gameObject.get();
    data.pointerCurrentRaycast = hit;
    // Cleared before any handler runs, so a nested release does not send these events a second
    // time.
    pointer.pressed = false;

    events::Execute<IPointerUpHandler>(data.pointerPress.get(),
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Compares handlers, not hit elements: pressing a button's label and releasing on its icon
    // still clicks the button.
    GameObject* clickHandler = events::GetEventHandler<IPointerClickHandler>(over);
    // Read again because the PointerUp handler may have changed it.
    GameObject* pressed = data.pointerPress.get();
    if (pressed && pressed == clickHandler && data.eligibleForClick) {
        events::Execute<IPointerClickHandler>(
            pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    } else if (data.pointerDrag && data.dragging) {
        events::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(data); });
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    // pointerDrag and `dragging` stay set until here, so drop handlers can see what is being
    // dragged.
    if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
        events::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag = nullptr;

    if (!forget) {
        EnterAndExit(data, over);
        return;
    }
    EnterAndExit(data, nullptr);
    const int id = data.pointerId;
    // The identity check spares a new record that a handler created under the same id.
    if (auto found = pointers_.find(id);
        found != pointers_.end() && found->second.get() == &pointer)
        pointers_.erase(found);
}

// Leaves the stored position and hover alone. The steps are in the event data only while the
// handlers run, so later events do not carry them.
void PointerProcessor::Scroll(int pointerId, glm::vec2 position, glm::vec2 steps) {
    const std::shared_ptr<Pointer> pointer = Get(pointerId);
    PointerEventData& data = pointer->data;
    data.scrollDelta = steps;
    const RaycastResult hit = RaycastAt(position);
    events::ExecuteHierarchy<IScrollHandler>(hit.gameObject.get(),
                                             [&](IScrollHandler& h) { h.OnScroll(data); });
    data.scrollDelta = glm::vec2(0.0f);
}

void PointerProcessor::ReleaseAll() {
    // A copy is needed because DoRelease erases from the map, and it also keeps each record alive
    // through its events.
    const auto pointers = pointers_;
    for (const auto& [id, pointer] : pointers) {
        if (pointer->pressed)
            DoRelease(*pointer, pointer->data.position, true);
        else
            EnterAndExit(pointer->data, nullptr);
    }
    pointers_.clear();
}

bool PointerProcessor::IsPressed(int pointerId) const {
    auto found = pointers_.find(pointerId);
    return found != pointers_.end() && found->second->pressed;
}

// The address is valid only while the record exists, so do not keep it past a release that forgets
// the pointer.
const PointerEventData* PointerProcessor::Find(int pointerId) const {
    auto found = pointers_.find(pointerId);
    return found == pointers_.end() ? nullptr : &found->second->data;
}

// Ids come out in ascending order, the order of the map.
std::vector<int> PointerProcessor::pointerIds() const {
    std::vector<int> ids;
    for (const auto& [id, pointer] : pointers_) ids.push_back(id);
    return ids;
}

}  // namespace engine::ui
