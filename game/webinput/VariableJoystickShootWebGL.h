#pragma once
// VariableJoystickShootWebGL: the aiming stick of the web edition, on the object "Shoot" (hand tag
// "R"). Exposes Horizontal, Vertical and Direction like the platform's joystick.
#include "game/webinput/VariableJoystickBaseWebGL.h"

class VariableJoystickShootWebGL final : public VariableJoystickBaseWebGL {
    ENGINE_COMPONENT(VariableJoystickShootWebGL)

    bool isShoot = false;       // true while a finger holds the stick
    engine::ui::Touch touch_R;  // the last touch handled

protected:
    const char* TargetName() const override { return "Shoot"; }
    const char* HandTag() const override { return "R"; }
    bool& HoldingFlag() override { return isShoot; }
    engine::ui::Touch& StoredTouch() override { return touch_R; }
};
