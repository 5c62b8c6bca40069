#include "game/webinput/GameButton.h"

#include "engine/core/GameObject.h"

void GameButton::Awake() {
    image = gameObject().GetComponent<engine::ui::Image>();
    if (!image) {
        image = gameObject().AddComponent<engine::ui::Image>();
        image->color = glm::vec4(0.0f);
    }
}

void GameButton::OnPointerDown(engine::ui::PointerEventData&) {
    if (onPointerDown.size() > 0) onPointerDown.Invoke();
}

void GameButton::OnPointerEnter(engine::ui::PointerEventData&) {
    if (onPointerEnter.size() > 0) onPointerEnter.Invoke();
}

void GameButton::OnPointerUp(engine::ui::PointerEventData&) {
    if (onPointerUp.size() > 0) onPointerUp.Invoke();
}
