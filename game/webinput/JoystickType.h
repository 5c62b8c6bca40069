#pragma once
// Where a variable web joystick sits: Fixed at its layout place, Floating where
// the finger lands, Dynamic where the finger lands and following it beyond the
// move threshold.
enum class JoystickType { Fixed = 0, Floating = 1, Dynamic = 2 };
