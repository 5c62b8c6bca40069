#pragma once
// GameButton: the HUD's action button. It passes the UI event system's
// pointer-down, pointer-enter and pointer-up callbacks on as events, so an
// action fires the moment a finger (or the mouse) lands on the button instead
// of on release. Before its first frame it takes its image, adding a clear
// one when the object has none, so that it can be hit.
//
// Independently it reads the raw touches every frame (the page's fingers in the
// web edition) and raises touch events for each finger whose topmost UI element
// is this button, so several fingers can hold several buttons at once:
//   began                 onTouchDown, once per finger
//   moved, stationary     onTouchDrag (also a finger held still after its down:
//                         the page's feed keeps such a finger in phase began)
//   ended, cancelled      onTouchUp (also a finger that is gone without an end
//                         this button saw; it is judged where it was last seen)
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSource.h"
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
    engine::ui::Event<> onTouchDown;
    engine::ui::Event<> onTouchDrag;
    engine::ui::Event<> onTouchUp;
    engine::Ref<engine::ui::Image> image;  // the button's image (taken or added on start)

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    /// True when the topmost UI element under the screen point is named `objectName`.
    bool IsPointerOverObject(glm::vec2 screenPosition, const std::string& objectName);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Finger {
        bool downRaised = false;  // onTouchDown went out for it
        bool over = false;        // over the button when last seen
    };
    void HandleTouch(const engine::ui::Touch& touch);
    static void Raise(engine::ui::Event<>& event);

    std::map<int, Finger> fingers_;  // by finger id, the fingers of the last frame
    engine::ui::PointerEventData pointerEventData_;
    std::vector<engine::ui::RaycastResult> hits_;
    bool canHitTest_ = false;
};
