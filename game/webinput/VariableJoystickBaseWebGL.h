#pragma once
// VariableJoystickBaseWebGL: what the movement and the aiming web sticks share.
// Each frame it reads the raw touches (the UI's current input source: the
// page's fingers in the web edition) and handles those over its target object
// ("Move" or "Shoot"):
//   no touch       the stored touch is cancelled and the stick released
//   one touch      over the target: handled by phase; elsewhere: released
//   more touches   each one over the target by phase (began presses, moved
//                  drags, ended or cancelled release); others are ignored, so
//                  the stick keeps its value while its finger is off the target
// Fixed sticks stay at their layout place; Floating and Dynamic ones appear
// where the finger lands, and Dynamic ones follow a finger that goes beyond the
// move threshold.
#include <string>
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/InputSource.h"
#include "game/webinput/JoystickType.h"
#include "game/webinput/JoystickWebGL.h"

class VariableJoystickBaseWebGL : public JoystickWebGL {
public:
    float moveThreshold = 1.0f;  // in radii; Dynamic sticks follow beyond it (>= 0)
    JoystickType joystickType = JoystickType::Fixed;
    glm::vec2 fixedPosition{0.0f};  // the background's layout place (start step)

    float MoveThreshold() const { return moveThreshold; }
    void SetMoveThreshold(float value);
    void SetMode(JoystickType type);
    /// Stores touch `index` and acts on its phase, for this stick's hand tag only.
    void CreateTouch(int index, const std::string& tag);
    /// True when the topmost UI element under the screen point is named `objectName`.
    bool IsPointerOverObject(glm::vec2 screenPosition, const std::string& objectName);

    void TouchDown(glm::vec2 screenPosition) override;
    void TouchUp() override;

    void VisitFields(engine::FieldVisitor& fields) override;

protected:
    void Start() override;
    void Update() override;
    void HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius) override;

    /// "Move" or "Shoot".
    virtual const char* TargetName() const = 0;
    /// "L" or "R".
    virtual const char* HandTag() const = 0;
    /// isMove or isShoot.
    virtual bool& HoldingFlag() = 0;
    /// touch_L or touch_R.
    virtual engine::ui::Touch& StoredTouch() = 0;

private:
    void ActOnPhase(const engine::ui::Touch& touch);

    engine::ui::PointerEventData pointerEventData_;
    std::vector<engine::ui::RaycastResult> hits_;
    bool canHitTest_ = false;
};
