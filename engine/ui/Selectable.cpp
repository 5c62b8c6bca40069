/*
 * Keeps pressed and hovered flags from pointer events and turns them into a state, which
 * LateUpdate paints onto the target graphic. The state is worked out on demand rather than stored,
 * so a change to the interactable flag or to a group above shows at the next LateUpdate with no
 * notification.
 */
#include "Selectable.h"

#include "CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    // The order matters: attached() is tested before gameObject() is used.
    return interactable && attached() && ResolveGroups(gameObject()).interactable;
}

Selectable::State Selectable::currentState() const {
    // The first match wins: disabled hides a press, and a press hides hovering.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

// The press is recorded even while not interactable; currentState() reports Disabled until
// interaction is allowed.
void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) pressed_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
}

void Selectable::VisitFields(FieldVisitor& fields) {
    fields.Field("interactable", interactable);
    fields.Field("targetGraphic", targetGraphic);
    fields.Field("normalColor", normalColor);
    fields.Field("highlightedColor", highlightedColor);
    fields.Field("pressedColor", pressedColor);
    fields.Field("disabledColor", disabledColor);
}

void Selectable::VisitChoices(ChoiceVisitor& choices) {
    choices.Choice("transition", transition, kTransitionNames);
}

std::string Selectable::OnLayoutBound(UiSystem&) {
    // An explicitly set graphic is kept. Awake makes the same lookup, so whichever runs first
    // fills the reference.
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    return {};
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // Clearing both flags keeps the control from coming back pressed or highlighted when enabled
    // again.
    pressed_ = false;
    hovered_ = false;
    // White is restored so that the last state's tint does not stay on the graphic.
    if (transition == Transition::ColorTint && targetGraphic) targetGraphic->tint = glm::vec4(1.0f);
}

void Selectable::ApplyTint() {
    if (transition != Transition::ColorTint || !targetGraphic) return;
    switch (currentState()) {
        case State::Normal:
            targetGraphic->tint = normalColor;
            break;
        case State::Highlighted:
            targetGraphic->tint = highlightedColor;
            break;
        case State::Pressed:
            targetGraphic->tint = pressedColor;
            break;
        case State::Disabled:
            targetGraphic->tint = disabledColor;
            break;
    }
}

}  // namespace engine::ui
