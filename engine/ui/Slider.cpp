/*
 * Holds a number within limits and shows it by moving the anchors of the fill and handle;
 * RectTransform then derives their rectangles from those anchors. Pointer input becomes a fraction
 * of the containing area, then a value, and reaches SetValue, the path that notifies listeners.
 * Loading and Awake clamp the stored value and refresh the visuals silently.
 */
#include "Slider.h"

#include <algorithm>
#include <cmath>

#include "RectUtility.h"

namespace engine::ui {

namespace {
bool IsHorizontal(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft;
}
bool IsReversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
}  // namespace

float Slider::Clamped(float value) const {
    // Ordering the limits first keeps std::clamp valid even when minValue is above maxValue.
    float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float value) {
    const float next = Clamped(value);
    const bool changed = next != value_;
    // The value and the visuals are updated before the event, so listeners that read the slider
    // see the new state.
    value_ = next;
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamped(value);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Otherwise, limits 10 and 30 with value 15 give 0.25.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    const int axis = IsHorizontal(direction) ? 0 : 1;
    const bool reversed = IsReversed(direction);
    const float n = normalizedValue();
    // At 0.25 the fill spans 0..0.25, or 0.75..1 when reversed. Anchors on the other axis are left
    // as they are.
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : n;
    }
    if (RectTransform* knob = handleRect.get()) {
        knob->anchorMin[axis] = reversed ? 1.0f - n : n;
        // Equal anchors leave no anchor box along this axis, so the handle's length there is its
        // sizeDelta alone.
        knob->anchorMax[axis] = knob->anchorMin[axis];
    }
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    // The area the value runs along: the fill's (or handle's) container, else the slider itself.
    const RectTransform* area = gameObject().GetComponent<RectTransform>();
    // The fill's parent is preferred over the handle's. The parts themselves cannot serve as the
    // measure, because they move or resize with the value.
    for (const RectTransform* part : {fillRect.get(), handleRect.get()}) {
        if (!part) continue;
        if (GameObject* parent = part->gameObject().transform().parent()) {
            if (const auto* container = parent->GetComponent<RectTransform>()) {
                area = container;
                break;
            }
        }
    }
    glm::vec2 local;
    if (!area || !ScreenPointToLocalPointInRectangle(*area, eventData.position, local)) return;
    const Rect r = area->rect();
    const int axis = IsHorizontal(direction) ? 0 : 1;
    if (r.size()[axis] <= 0.0f) return;
    // In an area from -100 to 100, a local position of 50 gives 150 / 200 = 0.75, or 0.25 when
    // reversed. Points outside the area stop at the ends.
    float fraction = std::clamp((local[axis] - r.min()[axis]) / r.size()[axis], 0.0f, 1.0f);
    if (IsReversed(direction)) fraction = 1.0f - fraction;
    SetNormalizedValue(fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // The base has to run first to record the press for the tint; the value then jumps to the
    // pointer without waiting for a drag.
    if (eventData.button == PointerButton::Left && IsInteractable()) SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left && IsInteractable()) SetFromPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The press has already set the value, so a drag should follow on without a dead zone.
    eventData.useDragThreshold = false;
}

void Slider::VisitFields(FieldVisitor& fields) {
    Selectable::VisitFields(fields);
    fields.Field("value", value_);
    fields.Field("minValue", minValue);
    fields.Field("maxValue", maxValue);
    fields.Field("wholeNumbers", wholeNumbers);
    fields.Field("fillRect", fillRect);
    fields.Field("handleRect", handleRect);
}

void Slider::VisitChoices(ChoiceVisitor& choices) {
    Selectable::VisitChoices(choices);
    choices.Choice("direction", direction, kDirectionNames);
}

std::string Slider::OnLayoutBound(UiSystem& ui) {
    // Reported before the value is touched. VisitFields exposes value_ directly, bypassing
    // Clamped, which is why it is clamped below.
    if (minValue > maxValue) return "minValue is above maxValue";
    value_ = Clamped(value_);
    UpdateVisuals();
    return Selectable::OnLayoutBound(ui);
}

void Slider::Awake() {
    Selectable::Awake();
    value_ = Clamped(value_);
    UpdateVisuals();
}

}  // namespace engine::ui
