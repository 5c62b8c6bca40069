/*
 * Turns two drivers, pointer events and the keyboard polled in Update, into one stick value. Both
 * end in SetValue, which stores the value and moves the handle to match. pointerId_ decides who
 * drives: a press claims it, drags and the release are matched against it, and Update leaves the
 * value alone while it is set.
 */
#include "Joystick.h"

#include <cmath>
#include <optional>

#include "EventSystem.h"
#include "RectUtility.h"
#include "engine/core/Engine.h"

namespace engine::ui {

void Joystick::Start() {
    if (RectTransform* base = background.get()) base->pivot = glm::vec2(0.5f);
    if (RectTransform* knob = handle.get()) {
        // SetValue writes offsets from the centre, so anchors and pivot must all be in the middle
        // for (0, 0) to mean centred.
        knob->anchorMin = knob->anchorMax = knob->pivot = glm::vec2(0.5f);
        knob->anchoredPosition = glm::vec2(0.0f);
    }
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
    if (pointerId_ != kNoPointer || eventData.button != PointerButton::Left) return;
    pointerId_ = eventData.pointerId;
    keyboardHeld_ = false;
    FollowPointer(eventData.position);
}

void Joystick::OnDrag(PointerEventData& eventData) {
    if (eventData.pointerId == pointerId_) FollowPointer(eventData.position);
}

void Joystick::OnPointerUp(PointerEventData& eventData) {
    if (eventData.pointerId != pointerId_) return;
    pointerId_ = kNoPointer;
    SetValue(glm::vec2(0.0f));
}

void Joystick::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Joystick::FollowPointer(glm::vec2 screenPosition) {
    const RectTransform* base =
        background ? background.get() : gameObject().GetComponent<RectTransform>();
    glm::vec2 local;
    if (!base || !ScreenPointToLocalPointInRectangle(*base, screenPosition, local)) return;
    const Rect r = base->rect();
    const glm::vec2 radius = r.size() * 0.5f;
    // A background without area would make the division below divide by zero; the last value
    // stays.
    if (radius.x <= 0.0f || radius.y <= 0.0f) return;
    // On a 200 x 100 background, a pointer 50 right of and 25 above the centre gives (0.5, 0.5).
    glm::vec2 value = (local - r.center()) / radius;
    const float magnitude = glm::length(value);
    if (magnitude <= std::abs(deadZone))
        value = glm::vec2(0.0f);
    else if (magnitude > 1.0f)
        value /= magnitude;
    SetValue(value);
}

void Joystick::SetValue(glm::vec2 value) {
    value_ = value;
    RectTransform* knob = handle.get();
    if (!knob) return;
    const RectTransform* base =
        background ? background.get() : gameObject().GetComponent<RectTransform>();
    const glm::vec2 radius = base ? base->rect().size() * 0.5f : glm::vec2(0.0f);
    // With radius 100 and handleRange 0.5, value (1, 0) puts the handle at (50, 0).
    knob->anchoredPosition = value * radius * handleRange;
}

namespace {
struct StickKeys {
    Key up, down, left, right;
};

std::optional<StickKeys> KeysForTag(const GameObject& object) {
    if (object.CompareTag(Joystick::kMoveTag)) return StickKeys{Key::W, Key::S, Key::A, Key::D};
    if (object.CompareTag(Joystick::kShootTag))
        return StickKeys{Key::Up, Key::Down, Key::Left, Key::Right};
    return std::nullopt;
}
}  // namespace

void Joystick::Update() {
    if (pointerId_ != kNoPointer) return;
    const EventSystem* events = engine().Service<EventSystem>();
    const std::optional<StickKeys> keys = KeysForTag(gameObject());
    if (!events || !keys) return;
    const InputReader input = events->input();
    const bool up = input.GetKey(keys->up);
    const bool down = input.GetKey(keys->down);
    const bool left = input.GetKey(keys->left);
    const bool right = input.GetKey(keys->right);
    const bool anyKey =
        up || down || left || right;  // opposite keys cancel but still hold the stick
    // The first frame after the last key is let go still passes, because keyboardHeld_ is true,
    // and sets the value back to zero. Later idle frames stop here.
    if (!anyKey && !keyboardHeld_) return;
    keyboardHeld_ = anyKey;
    glm::vec2 value(static_cast<float>(right) - static_cast<float>(left),
                    static_cast<float>(up) - static_cast<float>(down));
    const float length = glm::length(value);
    // Up and right give (1, 1) with length 1.414, scaled to (0.707, 0.707). Opposite keys give
    // length 0 and skip the division.
    if (length > 1.0f) value /= length;
    SetValue(value);
}

void Joystick::OnDisable() {
    // Forgetting the pointer means its later drags and release no longer match, and a new press
    // can claim the stick.
    pointerId_ = kNoPointer;
    keyboardHeld_ = false;
    SetValue(glm::vec2(0.0f));
}

void Joystick::VisitFields(FieldVisitor& fields) {
    fields.Field("handleRange", handleRange);
    fields.Field("deadZone", deadZone);
    fields.Field("background", background);
    fields.Field("handle", handle);
}

}  // namespace engine::ui
