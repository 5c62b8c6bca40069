#pragma once
// Button: calls its onClick listeners when pressed and released over it with
// the left button or a finger, while interactable.
#include "EventHandlers.h"
#include "Selectable.h"
#include "UiEvent.h"

namespace engine::ui {

class Button final : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)

    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine::ui
