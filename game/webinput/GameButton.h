#pragma once
// GameButton: the HUD's action button. It passes the UI event system's
// pointer-down, pointer-enter and pointer-up callbacks on as events, so an
// action fires the moment a finger (or the mouse) lands on the button instead
// of on release. Before its first frame it takes its image, adding a clear
// one when the object has none, so that it can be hit.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

class GameButton final : public engine::Component,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerEnterHandler,
                         public engine::ui::IPointerUpHandler {
    ENGINE_COMPONENT(GameButton)

public:
    engine::ui::Event<> onPointerDown;
    engine::ui::Event<> onPointerUp;
    engine::ui::Event<> onPointerEnter;
    engine::Ref<engine::ui::Image> image;  // the button's image (taken or added on start)

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

protected:
    void Awake() override;
};
