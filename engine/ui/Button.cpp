/*
 * Passes on a click as onClick only for the left button while interactable.
 */
#include "Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine::ui
