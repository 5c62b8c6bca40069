/*
 * Plays a level by turning the state of the scene into touches on the HUD. Update checks that a
 * level is running, resets the per-level state when the hero object changes, gathers a view in
 * Observe, and passes the brain's command to the fingers. While the brain thinks, it calls back
 * into Route and ClearLine. Survey refreshes cached lists at intervals and Observe filters them
 * every time; both the surveys and the replanning are timed by clock_, which stands still while no
 * level is being played.
 */
#include "game/gameplay/missions/Autopilot.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Joystick.h"
#include "game/framework/BasePanel.h"
#include "game/framework/UIManager.h"
#include "game/gameplay/hero/GamePanel.h"
#include "game/gameplay/hero/GameTags.h"
#include "game/gameplay/hero/PlayerScript.h"
#include "game/gameplay/hero/RunPlayerController.h"

namespace {

constexpr float kChest = 1.5f;  // height of the hero's eyes on a target, metres
// Brutes: the special attack's kill does not work on them, only strikes do.
constexpr std::string_view kBeamProofClass = "HulkEnemyScript";

// Steering and path finding work on the ground plane, where the world's z becomes the vector's y.
glm::vec2 Ground(glm::vec3 point) {
    return {point.x, point.z};
}

/// The unit ground direction of a horizontal axis, or `fallback` when it stands upright.
glm::vec2 GroundAxis(glm::vec3 axis, glm::vec2 fallback) {
    const glm::vec2 flat(axis.x, axis.z);
    const float length = glm::length(flat);
    // The axis (0, 0.8, 0.6) flattens to (0, 0.6) and comes out as (0, 1); the length check avoids
    // dividing by almost nothing.
    return length > 1e-4f ? flat / length : fallback;
}

// A panel that was never made and one that is hidden both count as not showing.
bool Showing(const char* panelClass) {
    BasePanel* panel = UIManager::Instance().FindPanel(panelClass);
    return panel && panel->gameObject().activeInHierarchy();
}

/// The bool field `name` of a component, as it lists its fields.
std::optional<bool> BoolField(engine::Component& component, std::string_view name) {
    // Goes through the component's own field listing, so the caller needs no knowledge of its
    // class. The result stays empty when no bool of that name is listed.
    class Reader final : public engine::RefFieldVisitor {
    public:
        explicit Reader(std::string_view wanted) : wanted_(wanted) {}
        void Field(std::string_view field, bool& value) override {
            if (field == wanted_) found = value;
        }
        // References and lists are passed over; the using-declaration below keeps the base's other
        // Field overloads visible, which these overrides would hide.
        void Field(std::string_view, engine::RefBase&) override {}
        void Field(std::string_view, engine::RefListView&) override {}
        using engine::RefFieldVisitor::Field;
        std::optional<bool> found;

    private:
        std::string_view wanted_;
    };
    Reader reader(name);
    component.VisitFields(reader);
    return reader.found;
}

bool HasComponent(const engine::GameObject& object, std::string_view typeName) {
    for (const auto& component : object.components())
        if (component->TypeName() == typeName) return true;
    return false;
}

/// The enemy a "Surrender" marker belongs to: its nearest ancestor tagged "Enemy",
/// else its parent.
engine::GameObject* MarkedEnemy(engine::GameObject& marker) {
    for (engine::GameObject* up = marker.transform().parent(); up; up = up->transform().parent())
        if (up->CompareTag(GameTags::Enemy)) return up;
    engine::GameObject* parent = marker.transform().parent();
    // Never null: a marker without a parent stands for itself.
    return parent ? parent : &marker;
}

}  // namespace

void Autopilot::Switch(engine::Engine& engine, bool on) {
    // Inactive ones are included so that a pilot switched off earlier is found and reused instead
    // of a second one being created.
    Autopilot* pilot = engine.FindObjectOfType<Autopilot>(/*includeInactive=*/true);
    if (!pilot) {
        if (!on) return;
        engine::GameObject* holder = engine.CreateGameObject("Autopilot");
        engine.DontDestroyOnLoad(holder);
        pilot = holder->AddComponent<Autopilot>();
    }
    pilot->SetEnabled(on);
    engine::Log::Info(on ? "autopilot on" : "autopilot off");
}

bool Autopilot::IsOn(const engine::Engine& engine) {
    const Autopilot* pilot = engine.FindObjectOfType<Autopilot>(/*includeInactive=*/true);
    return pilot && pilot->enabled();
}

bool Autopilot::LevelRunning(RunPlayerController*& hero) const {
    hero = RunPlayerController::instance.get();
    if (!hero || !hero->gameObject().activeInHierarchy()) return false;
    if (engine().time().timeScale <= 0.0f) return false;
    return Showing("GamePanel") && !Showing("WinPanel") && !Showing("LostPanel") &&
           !Showing("PausePanel");
}

void Autopilot::Update() {
    auto* platform = engine().Service<engine::platform::Platform>();
    if (!platform) {
        if (!warnedNoInput_) engine::Log::Warn("autopilot: no platform input to touch the HUD");
        warnedNoInput_ = true;
        return;
    }
    RunPlayerController* hero = nullptr;
    auto* hud = dynamic_cast<GamePanel*>(UIManager::Instance().FindPanel("GamePanel"));
    // The tag search runs only while the cached stick is empty.
    if (!moveStick_) moveStick_ = FindStick(GameTags::MoveBar);
    if (!lookStick_) lookStick_ = FindStick(GameTags::ShootBar);
    engine::ui::Joystick* stick = moveStick_.get();
    if (!LevelRunning(hero) || !hud || !stick) {
        // Releases the touches once, on the way out of play, so no finger stays down on a dialog
        // or into the next level.
        if (playing_) Lift();
        playing_ = false;
        return;
    }
    // A different hero object is the sign of a new level.
    if (hero_.get() != &hero->gameObject()) StartLevel(*hero);
    playing_ = true;
    clock_ += engine().time().deltaTime;

    const AutopilotView view = Observe(*hero, *hud);
    const glm::vec3 from = view.hero;
    const AutopilotCommand command =
        brain_.Think(view, [this, from](glm::vec3 goal) { return Route(from, goal); });

    // The stick value must be given in the rig's axes, because RunPlayerController multiplies it
    // by the rig's right and forward. The world axes serve when there is no rig or an axis stands
    // upright.
    glm::vec2 right(1.0f, 0.0f), forward(0.0f, 1.0f);
    if (engine::GameObject* rig = hero->_cam.get()) {
        right = GroundAxis(rig->transform().right(), right);
        forward = GroundAxis(rig->transform().forward(), forward);
    }
    // The camera follows where the hero goes, as a player turns it while walking.
    const float lookValue = glm::length(command.move) >= kLookWhenMoving
                                ? AutopilotFingers::LookValue(command.move, forward)
                                : 0.0f;
    fingers_.Press(platform->collector(), *hud, *stick,
                   AutopilotFingers::PastDeadZone(
                       AutopilotFingers::StickValue(command.move, right, forward), stick->deadZone),
                   lookStick_.get(), lookValue, command);
}

engine::ui::Joystick* Autopilot::FindStick(std::string_view tag) const {
    engine::GameObject* bar = engine().FindWithTag(tag);
    return bar ? bar->GetComponent<engine::ui::Joystick>() : nullptr;
}

void Autopilot::OnDisable() {
    // Without this, switching off in the middle of a press would leave the touches held.
    Lift();
    playing_ = false;
}

void Autopilot::Lift() {
    if (auto* platform = engine().Service<engine::platform::Platform>())
        fingers_.LiftAll(platform->collector());
}

void Autopilot::StartLevel(RunPlayerController& hero) {
    hero_ = &hero.gameObject();
    brain_ = AutopilotBrain{};
    clock_ = 0.0f;
    enemies_.clear();
    missionPoints_.clear();
    // Times far in the past make both surveys and the first route due at once, although the clock
    // restarts at 0.
    enemiesSurveyed_ = pointsSurveyed_ = pathFound_ = -1e9f;
    path_ = {};
    corner_ = 0;
    engine::Log::Info("autopilot: playing " + engine().activeSceneName());
}

void Autopilot::Survey() {
    // A new enemy can go unnoticed for up to kEnemySurvey seconds, but one whose marker goes
    // inactive drops out at once, because Observe checks the markers itself.
    if (clock_ - enemiesSurveyed_ >= kEnemySurvey) {
        enemiesSurveyed_ = clock_;
        enemies_.clear();
        for (engine::GameObject* marker : engine().FindGameObjectsWithTag(GameTags::Surrender)) {
            engine::GameObject* body = MarkedEnemy(*marker);
            enemies_.push_back({marker, body, HasComponent(*body, kBeamProofClass)});
        }
    }
    if (clock_ - pointsSurveyed_ >= kPointSurvey) {
        pointsSurveyed_ = clock_;
        missionPoints_.clear();
        for (engine::Component* c : engine().FindObjectsOfType<engine::Component>())
            if (c->TypeName() == "MissionPointScript" || c->TypeName() == "LastMissionScript")
                missionPoints_.emplace_back(c);
    }
}

AutopilotView Autopilot::Observe(RunPlayerController& hero, GamePanel& hud) {
    Survey();
    AutopilotView view;
    view.time = clock_;
    const engine::Transform& body = hero.transform();
    view.hero = body.position();
    view.heroForward = GroundAxis(body.forward(), {0.0f, 1.0f});
    view.grounded = hero.PlayerOnTheGrounded;
    view.flying = hud.flying;
    view.flyHeight = hud.flyPostion;
    const auto shown = [](const engine::Ref<GameButton>& button) {
        return button && button->gameObject().activeInHierarchy();
    };
    view.flyButtonShown = shown(hud.flyBtn);
    const PlayerScript* player = hero.gameObject().GetComponent<PlayerScript>();
    // The button alone is not enough: the hero must also have spinners left.
    view.canThrow = shown(hud.topBtn) && player && player->spinnerNumber > 0.0f;
    view.canFire = shown(hud.fireBtn);
    // An entry can outlive its objects between surveys, so both references are tested before use.
    for (const Census& enemy : enemies_)
        if (enemy.marker && enemy.body && enemy.marker->activeInHierarchy())
            view.enemies.push_back({enemy.body->transform().position(), enemy.beamProof});
    for (const engine::Ref<engine::Component>& point : missionPoints_) {
        if (!point || !point->gameObject().activeInHierarchy()) continue;
        // "Check" fills the point's released flag; a component that lists no such bool counts as
        // not released, so it stays a target.
        view.missionPoints.push_back(
            {point->transform().position(), BoolField(*point, "Check").value_or(false)});
    }
    // Holds the hero's position by value but this component by pointer, so the view must not
    // outlive the autopilot.
    view.clearLine = [this, from = view.hero](glm::vec3 to) { return ClearLine(from, to); };
    return view;
}

bool Autopilot::ClearLine(glm::vec3 from, glm::vec3 to) const {
    const glm::vec3 eye = from + glm::vec3(0.0f, kChest, 0.0f);
    const glm::vec3 seen = to + glm::vec3(0.0f, kChest, 0.0f);
    const glm::vec3 ray = seen - eye;
    const float distance = glm::length(ray);
    // Guards the division by distance below.
    if (distance < 1e-3f) return true;
    // The ray starts within the hero's own space, so the hero's layer is masked out to keep it
    // from blocking the view.
    const engine::LayerMask notHero =
        engine::kDefaultRaycastLayers & ~(engine::LayerMask(1) << GameTags::HeroLayer);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(eye, ray / distance, hit, distance, notHero)) return true;
    // With the target 10 m away, a hit at 9.4 m counts as clear and one at 8 m as blocked.
    return hit.distance >= distance - 1.0f;  // what it met stands at the target: the target
}

AutopilotRoute Autopilot::Route(glm::vec3 from, glm::vec3 goal) {
    engine::NavigationWorld* world = engine().Service<engine::NavigationWorld>();
    if (!world) return {Ground(goal), true, glm::length(Ground(goal) - Ground(from))};
    // Searching again only when needed keeps the corner progress between frames; a goal that
    // shifts by 1 m keeps the path, one that shifts by 2 m replaces it.
    const bool stale = path_.corners.empty() || clock_ - pathFound_ >= kReplanEvery ||
                       glm::length(Ground(goal) - Ground(pathGoal_)) > kReplanMoved;
    if (stale) {
        pathGoal_ = goal;
        pathFound_ = clock_;
        // Walking aims at the second corner first; the clamp below brings the index back to 0 when
        // the path has just one.
        corner_ = 1;
        if (!world->FindPath(Ground(from), Ground(goal), engine::kAllAreas, path_)) path_ = {};
    }
    // After a failed search the route is marked incomplete, which makes the brain's NeedsFlight
    // choose flying. The empty path also counts as stale, so the next call searches again.
    if (path_.corners.empty()) return {Ground(goal), false, 0.0f};
    // Several close corners can be passed in one call, but the last corner always remains as the
    // waypoint.
    while (corner_ + 1 < path_.corners.size() &&
           glm::length(path_.corners[corner_] - Ground(from)) <= kCornerReached)
        ++corner_;
    corner_ = std::min(corner_, path_.corners.size() - 1);
    return {path_.corners[corner_], path_.complete, path_.Length()};
}
