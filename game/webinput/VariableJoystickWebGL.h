#pragma once
// VariableJoystickWebGL: the movement stick of the web edition, on the object "Move" (hand tag
// "L"). Exposes Horizontal, Vertical and Direction like the platform's joystick.
#include "game/webinput/VariableJoystickBaseWebGL.h"

class VariableJoystickWebGL final : public VariableJoystickBaseWebGL {
    ENGINE_COMPONENT(VariableJoystickWebGL)

    bool isMove = false;        // true while a finger holds the stick
    engine::ui::Touch touch_L;  // the last touch handled

protected:
    const char* TargetName() const override { return "Move"; }
    const char* HandTag() const override { return "L"; }
    bool& HoldingFlag() override { return isMove; }
    engine::ui::Touch& StoredTouch() override { return touch_L; }
};
