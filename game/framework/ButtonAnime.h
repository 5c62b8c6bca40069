#pragma once
// ButtonAnime: a breathing pulse on a button and a bounce when it is pressed.
// The pulse (scale BaseScale x Rate and back, btnTime s each way, real time)
// carries the tween id "btnAnime": touching any pulsing button pauses the
// pulses of all of them until the pointer is lifted or leaves.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"

class ButtonAnime final : public engine::Component,
                          public engine::ui::IPointerEnterHandler,
                          public engine::ui::IPointerExitHandler,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IPointerUpHandler {
    ENGINE_COMPONENT(ButtonAnime)

public:
    float Rate = 1.15f;                // pulse scale factor
    float btnTime = 0.25f;             // seconds of one pulse half and of the press bounce
    glm::vec3 BaseScale{1.0f};         // the button's scale when the behaviour starts
    engine::tween::Sequence sequence;  // the pulse

    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(engine::ui::PointerEventData& eventData) override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    /// "Rate", "btnTime".
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
