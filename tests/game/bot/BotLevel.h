#pragma once
// A level scene for the autopilot: flat open ground ("Floor", the ground layer),
// the heroes, camera rig and HUD as the game builds them, the platform's input
// wired to the UI as the game does it (so the autopilot's fingers reach the HUD),
// physics, animation, null audio and the test host; and stand-ins for what it
// plays against: enemies that fall after a few hits, also as the kind "standin" of
// the level files (so a mission point's wave can be made of them). Time advances only through
// the engine's clock; Step() runs one frame of exactly one physics step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelServices.h"
#include "engine/core/SystemOrder.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PlatformInput.h"
#include "game/framework/GameScene.h"
#include "game/framework/LevelEntry.h"
#include "game/framework/LevelSpawners.h"
#include "game/framework/UIManager.h"
#include "game/gameplay/hero/GamePanel.h"
#include "game/gameplay/hero/GameTags.h"
#include "game/gameplay/hero/HeroComponents.h"
#include "game/gameplay/hero/PlayerScript.h"
#include "game/gameplay/hero/RunPlayerController.h"
#include "game/gameplay/missions/Autopilot.h"
#include "game/host/ClientIdeMessage.h"
#include "hosts/test/TestHost.h"

namespace {

/// An enemy that takes `hitsToFall` hits of the hero's fists (or one spinner or the special
/// attack's kill, unless it shrugs them off), then its "Surrender" marker goes off.
class StandInEnemy final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(StandInEnemy)

public:
    int hitsToFall = 3;
    bool rangedFell = true;              // one spinner or the special attack's kill fells it
    std::vector<std::string> hitsTaken;  // tags, in order
    engine::Ref<engine::GameObject> marker;

    bool alive() const { return marker && marker->activeSelf(); }

    void OnTriggerEnter(engine::Collider& other) override {
        const std::string& tag = other.gameObject().tag();
        if (!alive() || (tag != "HPunch" && tag != "HKick" && tag != "Spinner")) return;
        if (tag == "Spinner") return Spun();
        hitsTaken.push_back(tag);
        if (static_cast<int>(hitsTaken.size()) >= hitsToFall) marker->SetActive(false);
    }
    bool ReceiveMessage(std::string_view method, const std::string&) override {
        if (method != "MagicDeath") return false;
        ++beamsTaken;
        if (rangedFell && alive()) marker->SetActive(false);
        return true;
    }
    void OnCollisionEnter(const engine::Collision& collision) override {
        if (collision.gameObject().CompareTag("Spinner") && alive()) Spun();
    }

private:
    void Spun() {
        ++spinnersTaken;
        if (rangedFell) marker->SetActive(false);
    }

public:
    int spinnersTaken = 0;
    int beamsTaken = 0;
};

}  // namespace

class BotLevel : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    BotLevel() {
        InstallLevelServices(engine);
        engine.CreateGameObject("ClientIdeMessage")->AddComponent<ClientIdeMessage>();

        engine::platform::PlatformConfig config;
        config.headless = true;
        std::string error;
        std::shared_ptr<engine::platform::Platform> headless =
            engine::platform::CreatePlatform(config, error);
        platform = headless.get();
        engine.Provide<engine::platform::Platform>(headless);
        engine.AddSystem(engine::FramePhase::Input, engine::system_order::kDevices,
                         [p = platform] { p->PollInput(); });
        engine::ui::ConnectPlatformInput(engine, *platform, *engine::ui::Find(engine));

        LevelSpawners::Register("standin", [this](engine::Engine&, const LevelEntry& entry,
                                                  engine::GameObject* parent) {
            StandInEnemy* enemy = Enemy(entry.Point("at"), entry.IntOr("hits", 2));
            if (parent) enemy->transform().SetParent(parent);
            return &enemy->gameObject();
        });
        engine.scenes().Add("BotArena", BuildArena);
        engine.LoadScene("BotArena");
        for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 60.0);
        controller = RunPlayerController::instance.get();
        hud = dynamic_cast<GamePanel*>(UIManager::Instance().FindPanel("GamePanel"));
        if (controller) player = controller->gameObject().GetComponent<PlayerScript>();
        if (engine::GameObject* bar = engine.FindWithTag("MoveBar"))
            stick = bar->GetComponent<engine::ui::Joystick>();
    }

    void SetUp() override {
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(stick, nullptr);
        Seconds(0.5);  // settle on the ground
        ASSERT_TRUE(controller->PlayerOnTheGrounded);
    }
    void TearDown() override { Autopilot::Switch(engine, false); }

    /// One frame holding exactly one physics step.
    void Step() { engine.RunFrame(kStep); }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) Step();
    }
    glm::vec3 HeroPosition() const { return controller->transform().position(); }
    std::string State() const { return player->anim->currentStateName(); }

    StandInEnemy* Enemy(glm::vec3 at, int hitsToFall = 3, bool active = true) {
        engine::GameObject* body = engine.CreateGameObject("Enemy" + std::to_string(++enemies_));
        body->SetTag("Enemy");
        body->transform().SetPosition(at);
        // Its collider on a child, as the special attack's kill looks for the tag on the
        // hit collider's parent.
        body->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* capsule =
            engine.CreateGameObject("Body", body)->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.45f;
        capsule->height = 1.9f;
        capsule->center = {0.0f, 0.95f, 0.0f};
        auto* enemy = body->AddComponent<StandInEnemy>();
        enemy->hitsToFall = hitsToFall;
        engine::GameObject* marker = engine.CreateGameObject("Marker", body);
        marker->SetTag("Surrender");
        enemy->marker = marker;
        body->SetActive(active);
        return enemy;
    }

    /// Spawns a level-file entry as a level does.
    engine::GameObject* Spawn(const nlohmann::json& entry) {
        return LevelSpawners::Spawn(engine, LevelEntry(entry, "test"), nullptr);
    }

    /// A solid box standing on the ground (a wall, a building).
    engine::GameObject* Building(glm::vec3 center, glm::vec3 size) {
        engine::GameObject* block = engine.CreateGameObject("Building");
        block->transform().SetPosition(center);
        block->AddComponent<engine::BoxCollider>()->size = size;
        return block;
    }

    /// The plaza's navigation grid with the footprints of `buildings`.
    void Navigation(const std::vector<engine::GameObject*>& buildings) {
        engine::NavGridSettings grid;
        grid.groundMin = {-60.0f, -60.0f};
        grid.groundMax = {60.0f, 60.0f};
        grid.cellSize = 1.0f;
        grid.agentRadius = 0.8f;
        for (engine::GameObject* b : buildings) {
            const glm::vec3 at = b->transform().position();
            const glm::vec3 size = b->GetComponent<engine::BoxCollider>()->size;
            grid.obstacles.push_back({{at.x, at.z}, {size.x * 0.5f, size.z * 0.5f}, 0.0f});
        }
        engine::InstallNavigation(engine, grid);
    }

    /// Steps until `done` holds or `seconds` of game time have passed; the seconds it took,
    /// or a negative number. `each` runs after every step.
    template <class Done, class Each>
    float PlayUntil(Done done, float seconds, Each each) {
        for (float t = 0.0f; t < seconds; t += kStep) {
            Step();
            each();
            if (done()) return t + kStep;
        }
        return -1.0f;
    }
    template <class Done>
    float PlayUntil(Done done, float seconds) {
        return PlayUntil(done, seconds, [] {});
    }

    engine::Engine engine;
    std::shared_ptr<TestHost> host = TestHost::Install(engine);
    engine::platform::Platform* platform = nullptr;
    RunPlayerController* controller = nullptr;
    PlayerScript* player = nullptr;
    GamePanel* hud = nullptr;
    engine::ui::Joystick* stick = nullptr;

private:
    /// 200 × 200 m of open floor, the heroes at its middle, the level script.
    static void BuildArena(engine::Engine& engine) {
        engine::GameObject* ground = engine.CreateGameObject("Ground");
        ground->SetTag(std::string(GameTags::Floor));
        ground->layer = GameTags::GroundLayer;
        auto* floor = ground->AddComponent<engine::BoxCollider>();
        floor->size = {200.0f, 0.2f, 200.0f};
        floor->center = {0.0f, -0.1f, 0.0f};
        std::vector<engine::Ref<engine::GameObject>> heroes = BuildHeroSetup(engine, 1);
        engine::GameObject* script = engine.CreateGameObject("GameScene");
        script->SetActive(false);  // the heroes are set before it wakes
        script->AddComponent<GameScene>()->players = std::move(heroes);
        script->SetActive(true);
    }

    int enemies_ = 0;
};
