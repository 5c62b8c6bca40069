/*
 * Raises two independent sets of events: pointer callbacks are passed straight on, while Update
 * polls the touches and tests what lies under each one. fingers_ carries each finger's state from
 * frame to frame, which lets Update notice the ones that vanished. Polling needs the EventSystem
 * to have been present at Start.
 */
#include "game/webinput/GameButton.h"

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

using engine::ui::Touch;
using engine::ui::TouchPhase;

void GameButton::Awake() {
    image = gameObject().GetComponent<engine::ui::Image>();
    if (!image) {
        image = gameObject().AddComponent<engine::ui::Image>();
        // Zero alpha keeps the added image invisible while still giving the raycast something to
        // hit.
        image->color = glm::vec4(0.0f);
    }
}

void GameButton::Start() {
    pointerEventData_ = engine::ui::PointerEventData{};
    hits_.clear();
    canHitTest_ = engine().Service<engine::ui::EventSystem>() != nullptr;
}

void GameButton::Raise(engine::ui::Event<>& event) {
    if (event.size() > 0) event.Invoke();
}

void GameButton::OnPointerDown(engine::ui::PointerEventData&) {
    Raise(onPointerDown);
}

void GameButton::OnPointerEnter(engine::ui::PointerEventData&) {
    Raise(onPointerEnter);
}

void GameButton::OnPointerUp(engine::ui::PointerEventData&) {
    Raise(onPointerUp);
}

bool GameButton::IsPointerOverObject(glm::vec2 screenPosition, const std::string& objectName) {
    const engine::ui::EventSystem* events = engine().Service<engine::ui::EventSystem>();
    if (!canHitTest_ || !events) return false;
    pointerEventData_.position = screenPosition;
    events->RaycastAll(pointerEventData_, hits_);
    // The match is by name, so a differently named element on top, even a child, blocks the
    // button.
    return !hits_.empty() && hits_.front().gameObject &&
           hits_.front().gameObject->name == objectName;
}

void GameButton::Update() {
    const engine::ui::EventSystem* events = engine().Service<engine::ui::EventSystem>();
    if (!canHitTest_ || !events) return;
    const engine::ui::InputReader touches = events->input();
    const int count = touches.touchCount();
    std::set<int> present;
    for (int i = 0; i < count; ++i) {
        const Touch touch = touches.GetTouch(i);
        present.insert(touch.fingerId);
        HandleTouch(touch);
    }
    // A finger lifted and dropped by the feed before this button's frame: let go
    // where it was last seen.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        // A finger last seen off the button is forgotten without an event.
        if (it->second.over) Raise(onTouchUp);
        it = fingers_.erase(it);
    }
}

void GameButton::HandleTouch(const Touch& touch) {
    const bool over = IsPointerOverObject(touch.position, gameObject().name);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
        if (over) Raise(onTouchUp);
        // Forgetting the finger now keeps the sweep in Update from raising a second onTouchUp once
        // it is no longer reported.
        fingers_.erase(touch.fingerId);
        return;
    }
    Finger& finger = fingers_[touch.fingerId];
    finger.over = over;
    if (!over) return;
    // A finger reported as began for three frames gives one down, then two drags. One that slides
    // on in phase moved gives drags with no down.
    if (touch.phase == TouchPhase::Began && !finger.downRaised) {
        finger.downRaised = true;
        Raise(onTouchDown);
    } else {
        Raise(onTouchDrag);
    }
}
