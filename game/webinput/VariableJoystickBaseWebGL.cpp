/*
 * Turns raw touches into press, drag and release calls on the stick. Update reads the current
 * input source, hit-tests the fingers against the target object and passes their phase to
 * ActOnPhase, which picks TouchDown, TouchDrag or TouchUp. Those set the holding flag and the
 * base's visibility around the JoystickWebGL behaviour, and HandleInput moves a Dynamic base
 * before handing on. Start has to run first, since it saves the layout position and enables hit
 * testing.
 */
#include "game/webinput/VariableJoystickBaseWebGL.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

using engine::ui::Touch;
using engine::ui::TouchPhase;

void VariableJoystickBaseWebGL::SetMoveThreshold(float value) {
    moveThreshold = std::abs(value);
}

void VariableJoystickBaseWebGL::Start() {
    JoystickWebGL::Start();
    // Runs the field through its own setter, so a negative layout value such as -1.5 becomes 1.5.
    SetMoveThreshold(moveThreshold);
    // Saved before SetMode, which writes fixedPosition back to the base of a Fixed stick and would
    // otherwise overwrite the layout place.
    if (engine::ui::RectTransform* base = background.get()) fixedPosition = base->anchoredPosition;
    SetMode(joystickType);
    StoredTouch() = Touch{};
    StoredTouch().phase = TouchPhase::Cancelled;
    pointerEventData_ = engine::ui::PointerEventData{};
    hits_.clear();
    canHitTest_ = engine().Service<engine::ui::EventSystem>() != nullptr;
}

void VariableJoystickBaseWebGL::SetMode(JoystickType type) {
    joystickType = type;
    engine::ui::RectTransform* base = background.get();
    if (!base) return;
    if (type == JoystickType::Fixed) {
        // A press in another mode may have moved the base, so switching to Fixed restores the
        // saved place.
        base->anchoredPosition = fixedPosition;
        base->gameObject().SetActive(true);
    } else {
        base->gameObject().SetActive(false);
    }
}

bool VariableJoystickBaseWebGL::IsPointerOverObject(glm::vec2 screenPosition,
                                                    const std::string& objectName) {
    const engine::ui::EventSystem* events = engine().Service<engine::ui::EventSystem>();
    if (!canHitTest_ || !events) return false;
    pointerEventData_.position = screenPosition;
    events->RaycastAll(pointerEventData_, hits_);
    return !hits_.empty() && hits_.front().gameObject &&
           hits_.front().gameObject->name == objectName;
}

void VariableJoystickBaseWebGL::Update() {
    const engine::ui::EventSystem* events = engine().Service<engine::ui::EventSystem>();
    if (!canHitTest_ || !events) return;
    const engine::ui::InputReader touches = events->input();
    const int count = touches.touchCount();
    if (count == 0) {
        StoredTouch().phase = TouchPhase::Cancelled;
        StoredTouch().fingerId = 0;
        TouchUp();
    } else if (count == 1) {
        if (IsPointerOverObject(touches.GetTouch(0).position, TargetName()))
            CreateTouch(0, HandTag());
        else
            TouchUp();
    } else {
        for (int i = 0; i < count; ++i) {
            // With several fingers the touch is acted on but not stored: StoredTouch keeps what an
            // earlier frame with one finger or none left in it.
            const Touch touch = touches.GetTouch(i);
            if (IsPointerOverObject(touch.position, TargetName())) ActOnPhase(touch);
        }
    }
}

void VariableJoystickBaseWebGL::CreateTouch(int index, const std::string& tag) {
    if (tag != HandTag()) return;
    const engine::ui::EventSystem* events = engine().Service<engine::ui::EventSystem>();
    if (!events) return;
    StoredTouch() = events->input().GetTouch(index);
    ActOnPhase(StoredTouch());
}

void VariableJoystickBaseWebGL::ActOnPhase(const Touch& touch) {
    switch (touch.phase) {
        case TouchPhase::Began:
            TouchDown(touch.position);
            break;
        case TouchPhase::Moved:
            TouchDrag(touch.position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            TouchUp();
            break;
        case TouchPhase::Stationary:
            break;
    }
}

void VariableJoystickBaseWebGL::TouchDown(glm::vec2 screenPosition) {
    HoldingFlag() = true;
    if (joystickType != JoystickType::Fixed) {
        if (engine::ui::RectTransform* base = background.get()) {
            // Placed before JoystickWebGL::TouchDown, so that the finger's offset is measured from
            // the new place and not from the last press.
            base->anchoredPosition = ScreenPointToAnchoredPosition(screenPosition);
            base->gameObject().SetActive(true);
        }
    }
    JoystickWebGL::TouchDown(screenPosition);
}

void VariableJoystickBaseWebGL::TouchUp() {
    HoldingFlag() = false;
    if (joystickType != JoystickType::Fixed)
        if (engine::ui::RectTransform* base = background.get()) base->gameObject().SetActive(false);
    JoystickWebGL::TouchUp();
}

void VariableJoystickBaseWebGL::HandleInput(float magnitude, glm::vec2 normalised,
                                            glm::vec2 radius) {
    // Only the part beyond the threshold moves the base. With magnitude 1.5, threshold 1 and
    // radius 100, it shifts 0.5 x 100 = 50 units towards the finger.
    if (joystickType == JoystickType::Dynamic && magnitude > moveThreshold)
        if (engine::ui::RectTransform* base = background.get())
            base->anchoredPosition += normalised * (magnitude - moveThreshold) * radius;
    JoystickWebGL::HandleInput(magnitude, normalised, radius);
}

void VariableJoystickBaseWebGL::VisitFields(engine::FieldVisitor& fields) {
    JoystickWebGL::VisitFields(fields);
    fields.Field("moveThreshold", moveThreshold);
    int type = static_cast<int>(joystickType);
    fields.Field("joystickType", type);
    // Numbers other than 1 and 2 fall back to Fixed, so 7 in a layout cannot leave an invalid
    // mode.
    joystickType = type == 1   ? JoystickType::Floating
                   : type == 2 ? JoystickType::Dynamic
                               : JoystickType::Fixed;
}
