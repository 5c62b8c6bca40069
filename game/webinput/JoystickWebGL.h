#pragma once
// JoystickWebGL: an on-screen stick driven by explicit calls with screen
// positions (TouchDown, TouchDrag, TouchUp) instead of the UI's pointer
// events, so a caller reading raw touches can hold several controls at once.
//
// The value `input` is the finger's offset from the background's centre over
// the background's radius (half its size), +Y up, clamped to length 1, (0, 0)
// up to the dead zone; with AxisOptions Horizontal or Vertical only that axis
// counts. The handle sits at input x radius x handleRange. Horizontal and
// Vertical pass through the snap when snapX / snapY is set.
//
// Canvases here are screen-space (see engine/ui/RectUtility.h), so the stick
// needs no camera of the canvas.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/webinput/AxisOptions.h"

class JoystickWebGL : public engine::Component {
    ENGINE_COMPONENT(JoystickWebGL)

    float handleRange = 1.0f;  // handle travel, fraction of the background radius (>= 0)
    float deadZone = 0.0f;     // magnitudes up to this give (0, 0) (>= 0)
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;                                 // Horizontal reports -1, 0 or 1
    bool snapY = false;                                 // Vertical reports -1, 0 or 1
    engine::Ref<engine::ui::RectTransform> background;  // the stick's base (layout)
    engine::Ref<engine::ui::RectTransform> handle;      // the knob (layout)
    engine::Ref<engine::ui::RectTransform> baseRect;    // the own rectangle (start step)
    engine::Ref<engine::ui::Canvas> canvas;             // the containing canvas (start step)
    glm::vec2 input{0.0f};                              // the current value

    float Horizontal() const;
    float Vertical() const;
    glm::vec2 Direction() const { return {Horizontal(), Vertical()}; }

    float HandleRange() const { return handleRange; }
    void SetHandleRange(float value);
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float value);
    AxisOptions GetAxisOptions() const { return axisOptions; }
    void SetAxisOptions(AxisOptions value) { axisOptions = value; }
    bool SnapX() const { return snapX; }
    void SetSnapX(bool value) { snapX = value; }
    bool SnapY() const { return snapY; }
    void SetSnapY(bool value) { snapY = value; }

    /// A finger at this screen point presses the stick: the same as TouchDrag.
    virtual void TouchDown(glm::vec2 screenPosition);
    /// The finger at this screen point: computes `input` and places the handle.
    void TouchDrag(glm::vec2 screenPosition);
    /// Lets go: `input` and the handle back to (0, 0).
    virtual void TouchUp();

    void VisitFields(engine::FieldVisitor& fields) override;

protected:
    void Start() override;
    /// Dead zone and clamp; `radius` in reference units.
    virtual void HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius);
    /// The screen point as an anchored position of the background inside the
    /// own rectangle; (0, 0) when it cannot be converted.
    glm::vec2 ScreenPointToAnchoredPosition(glm::vec2 screenPosition) const;

private:
    void FormatInput();
    float SnapFloat(float value, AxisOptions snapAxis) const;
};
