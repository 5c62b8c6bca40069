#pragma once
// Autopilot: plays the running level as a player would, through the HUD only.
// Every frame of a running level (the HUD up; no win, loss or pause dialog;
// time not frozen) it looks at the scene the way the player sees it — the
// hero, the living enemies (objects tagged "Enemy" with an active "Surrender"
// marker), the mission points (`MissionPointScript`, `LastMissionScript`) and
// whether their waves are out — lets AutopilotBrain decide, finds the way on
// the level's navigation grid (straight ahead when the level has none), and
// presses the stick and the buttons with AutopilotFingers. It never moves the
// hero or calls into it or the enemies.
//
// One autopilot serves the whole run: Switch turns it on or off (it survives
// scene loads) and it takes over whatever level is running, starting fresh in
// each. It needs the platform's input (engine.Service<Platform>()); without one
// it logs once and does nothing.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/PathFinder.h"
#include "engine/ui/Joystick.h"
#include "game/gameplay/missions/AutopilotBrain.h"
#include "game/gameplay/missions/AutopilotFingers.h"

namespace engine {
class Engine;
}
class RunPlayerController;

class Autopilot final : public engine::Component {
    ENGINE_COMPONENT(Autopilot)

public:
    static constexpr float kEnemySurvey = 0.25f;    // game seconds between enemy censuses
    static constexpr float kPointSurvey = 1.0f;     // and between mission-point searches
    static constexpr float kReplanEvery = 1.0f;     // a route is found again this often ...
    static constexpr float kReplanMoved = 1.5f;     // ... or when its goal moved this far
    static constexpr float kCornerReached = 0.8f;   // a route corner this near is passed
    static constexpr float kLookWhenMoving = 0.5f;  // the camera turns with pushes this strong

    /// Turns the run's autopilot on (creating it) or off.
    static void Switch(engine::Engine& engine, bool on);
    static bool IsOn(const engine::Engine& engine);

    /// Whether it is playing a level this frame.
    bool playing() const { return playing_; }
    const AutopilotBrain& brain() const { return brain_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Census {
        engine::Ref<engine::GameObject> marker;  // the "Surrender" child
        engine::Ref<engine::GameObject> body;    // the enemy it marks
        bool beamProof = false;
    };

    bool LevelRunning(RunPlayerController*& hero) const;
    void StartLevel(RunPlayerController& hero);
    AutopilotView Observe(RunPlayerController& hero, class GamePanel& hud);
    void Survey();
    AutopilotRoute Route(glm::vec3 from, glm::vec3 goal);
    bool ClearLine(glm::vec3 from, glm::vec3 to) const;
    engine::ui::Joystick* FindStick(std::string_view tag) const;
    void Lift();

    AutopilotBrain brain_;
    AutopilotFingers fingers_;
    engine::Ref<engine::GameObject> hero_;                     // the hero of the level being played
    engine::Ref<engine::ui::Joystick> moveStick_, lookStick_;  // the HUD's sticks
    bool playing_ = false;
    bool warnedNoInput_ = false;
    float clock_ = 0.0f;  // game seconds into the level
    std::vector<Census> enemies_;
    std::vector<engine::Ref<engine::Component>> missionPoints_;
    float enemiesSurveyed_ = -1e9f;
    float pointsSurveyed_ = -1e9f;
    // The route being walked.
    engine::NavPath path_;
    size_t corner_ = 0;
    glm::vec3 pathGoal_{0.0f};
    float pathFound_ = -1e9f;
};
