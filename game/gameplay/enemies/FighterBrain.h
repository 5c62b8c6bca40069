#pragma once
// FighterBrain: the ally fighter's controls. It sits on the fighter's
// "Controls" child (hidden when the fighter dies, which stops it) and plays the
// fighter the way a player would press its buttons: it picks the nearest living
// enemy (tagged "Enemy", its "Surrender" marker on) within `sightRadius` and
// no farther than `leashRadius` from where the fighter stood at start, runs to
// it, and within `reach` presses Punch (every third press Kick) each
// `strikeInterval`; from a few metres away it may leap in with Jump. Without an
// enemy it walks back to its post. It stands still while a strike or a hit plays.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetOnCopy.h"
#include "game/gameplay/enemies/HumanScript.h"

class FighterBrain final : public engine::Component {
    ENGINE_COMPONENT(FighterBrain)

public:
    engine::Ref<HumanScript> fighter;  // found in the parents on start
    float sightRadius = 14.0f;         // metres from the fighter
    float leashRadius = 22.0f;         // metres from its post
    float reach = 1.9f;                // striking distance, metres (centre to centre)
    float speed = 4.0f;                // running speed, metres per second
    float strikeInterval = 0.8f;       // seconds between presses
    float leapInterval = 5.0f;         // seconds between leaps

    /// The enemy it is after, if any.
    engine::GameObject* target() const { return state_.target.get(); }

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    struct State {
        engine::Ref<engine::GameObject> target;
        glm::vec3 post{0.0f};
        float lookAgain = 0.0f;  // seconds until the next look round
        float strikeWait = 0.0f;
        float leapWait = 0.0f;
        int presses = 0;
    };

    static bool Alive(const engine::GameObject& enemy);
    void ChooseTarget();
    /// Runs toward `point` (horizontal), or stops when `run` is false; faces `point` either way.
    void Steer(const glm::vec3& point, bool run);
    bool Busy() const;

    engine::ResetOnCopy<State> state_;
};
