#pragma once
// Joystick: the on-screen stick the hero and the camera read.
//
// A finger or the left mouse button pressed on the stick holds it (held()
// turns true) until that pointer is released; other fingers go elsewhere.
// The value is the pointer's offset from the background's centre divided by
// the background's radius (half its size), in -1..1 per axis with +Y up:
// inside the dead zone it is (0, 0), beyond the radius it keeps its direction
// at length 1. The handle sits at value x radius x handleRange.
//
// On the desktop the keyboard drives it while no pointer holds it: WASD for a
// stick whose object is tagged "MoveBar", the arrow keys for one tagged
// "ShootBar" (diagonals have length 1); held() is true while such a key is down.
#include <glm/glm.hpp>

#include "EventHandlers.h"
#include "RectTransform.h"
#include "engine/core/Component.h"

namespace engine::ui {

class Joystick final : public Component,
                       public IPointerDownHandler,
                       public IDragHandler,
                       public IPointerUpHandler,
                       public IInitializePotentialDragHandler {
    ENGINE_COMPONENT(Joystick)

    static constexpr const char* kMoveTag = "MoveBar";    // WASD
    static constexpr const char* kShootTag = "ShootBar";  // arrow keys

    float handleRange = 1.0f;       // handle travel as a fraction of the radius
    float deadZone = 0.0f;          // 0..1: magnitudes up to this give (0, 0)
    Ref<RectTransform> background;  // the stick's base; the own rectangle when unset
    Ref<RectTransform> handle;      // the knob, a child of the background anchored at its centre

    float horizontal() const { return value_.x; }
    float vertical() const { return value_.y; }
    glm::vec2 direction() const { return value_; }
    bool held() const { return pointerId_ != kNoPointer || keyboardHeld_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void VisitFields(FieldVisitor& fields) override;

protected:
    void Start() override;
    void Update() override;  // keyboard
    void OnDisable() override;

private:
    static constexpr int kNoPointer = -1000;

    void SetValue(glm::vec2 value);
    void FollowPointer(glm::vec2 screenPosition);

    glm::vec2 value_{0.0f};
    int pointerId_ = kNoPointer;
    bool keyboardHeld_ = false;
};

}  // namespace engine::ui
