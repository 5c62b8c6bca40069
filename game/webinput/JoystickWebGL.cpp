/*
 * Turns a finger's screen position into a stick vector, input, and moves the knob to match.
 * TouchDown and TouchDrag share one path: convert to the background's local space, divide by its
 * radius, drop an unused axis, apply the dead zone and unit limit, then place the knob. Horizontal
 * and Vertical read the result, snapped if asked. Start has to run first, because TouchDrag does
 * nothing without the canvas found there.
 */
#include "game/webinput/JoystickWebGL.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectUtility.h"

float JoystickWebGL::Horizontal() const {
    return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x;
}

float JoystickWebGL::Vertical() const {
    return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y;
}

void JoystickWebGL::SetHandleRange(float value) {
    handleRange = std::abs(value);
}

void JoystickWebGL::SetDeadZone(float value) {
    deadZone = std::abs(value);
}

void JoystickWebGL::Start() {
    // Values loaded through VisitFields bypass the setters, so a negative one is made positive
    // here.
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    baseRect = gameObject().GetComponent<engine::ui::RectTransform>();
    canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) engine::Log::Error("The Joystick is not placed inside a canvas");
    if (engine::ui::RectTransform* base = background.get()) base->pivot = glm::vec2(0.5f);
    if (engine::ui::RectTransform* knob = handle.get()) {
        // Anchors and pivot at the centre make an anchoredPosition of zero the stick's rest place.
        knob->anchorMin = knob->anchorMax = knob->pivot = glm::vec2(0.5f);
        knob->anchoredPosition = glm::vec2(0.0f);
    }
}

void JoystickWebGL::TouchDown(glm::vec2 screenPosition) {
    TouchDrag(screenPosition);
}

void JoystickWebGL::TouchDrag(glm::vec2 screenPosition) {
    engine::ui::RectTransform* base = background.get();
    glm::vec2 local;
    if (!canvas || !base ||
        !engine::ui::ScreenPointToLocalPointInRectangle(*base, screenPosition, local))
        return;
    const engine::Rect r = base->rect();
    const glm::vec2 radius = r.size() * 0.5f;
    if (radius.x <= 0.0f || radius.y <= 0.0f) return;
    // On a background 200 wide, a finger 50 right of the centre gives x = 50 / 100 = 0.5.
    input = (local - r.center()) / radius;
    // Has to precede the length: with Horizontal, (0.6, 0.9) becomes (0.6, 0) and stays 0.6, while
    // the full vector, longer than 1, would be scaled down.
    FormatInput();
    const float magnitude = glm::length(input);
    HandleInput(magnitude, magnitude > 0.0f ? input / magnitude : glm::vec2(0.0f), radius);
    // Uses the limited input: a finger three radii out still leaves the knob at one radius times
    // handleRange.
    if (engine::ui::RectTransform* knob = handle.get())
        knob->anchoredPosition = input * radius * handleRange;
}

void JoystickWebGL::TouchUp() {
    input = glm::vec2(0.0f);
    if (engine::ui::RectTransform* knob = handle.get()) knob->anchoredPosition = glm::vec2(0.0f);
}

void JoystickWebGL::HandleInput(float magnitude, glm::vec2 normalised, glm::vec2) {
    // Between the dead zone and 1 the input passes unscaled, so it jumps from 0 to just above
    // deadZone.
    if (magnitude <= deadZone)
        input = glm::vec2(0.0f);
    else if (magnitude > 1.0f)
        input = normalised;
}

void JoystickWebGL::FormatInput() {
    if (axisOptions == AxisOptions::Horizontal)
        input = glm::vec2(input.x, 0.0f);
    else if (axisOptions == AxisOptions::Vertical)
        input = glm::vec2(0.0f, input.y);
}

float JoystickWebGL::SnapFloat(float value, AxisOptions snapAxis) const {
    if (value == 0.0f) return 0.0f;
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    // With a single axis there are no diagonals to sort out, so a non-zero value gives full tilt.
    if (axisOptions != AxisOptions::Both) return sign;
    const float length = glm::length(input);
    const float cosine = length > 0.0f ? glm::clamp(input.y / length, -1.0f, 1.0f) : 1.0f;
    const float angle = glm::degrees(std::acos(cosine));  // from up, 0..180
    // Within 22.5 degrees of straight up or down, x counts as zero: (0.3, 0.9) lies about 18
    // degrees from up and snaps to (0, 1), while (0.5, 0.5) at 45 gives (1, 1).
    if (snapAxis == AxisOptions::Horizontal) return angle < 22.5f || angle > 157.5f ? 0.0f : sign;
    return angle > 67.5f && angle < 112.5f ? 0.0f : sign;
}

glm::vec2 JoystickWebGL::ScreenPointToAnchoredPosition(glm::vec2 screenPosition) const {
    const engine::ui::RectTransform* own = baseRect.get();
    const engine::ui::RectTransform* base = background.get();
    glm::vec2 local;
    if (!own || !base ||
        !engine::ui::ScreenPointToLocalPointInRectangle(*own, screenPosition, local))
        return glm::vec2(0.0f);
    const glm::vec2 size = own->rect().size();
    // Moves the origin from the pivot to the background's anchor: width 400, pivot 0.5, anchor 0
    // and local x -100 give -100 - 0 + 200 = 100.
    return local - base->anchorMax * size + own->pivot * size;
}

void JoystickWebGL::VisitFields(engine::FieldVisitor& fields) {
    fields.Field("handleRange", handleRange);
    fields.Field("deadZone", deadZone);
    // The enum goes through an int that the visitor may change; a value other than 1 or 2 becomes
    // Both.
    int axes = static_cast<int>(axisOptions);
    fields.Field("axisOptions", axes);
    axisOptions = axes == 1   ? AxisOptions::Horizontal
                  : axes == 2 ? AxisOptions::Vertical
                              : AxisOptions::Both;
    fields.Field("snapX", snapX);
    fields.Field("snapY", snapY);
    fields.Field("background", background);
    fields.Field("handle", handle);
}
