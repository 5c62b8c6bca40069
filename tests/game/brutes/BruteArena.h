#pragma once
// A patch of level ground (layer 10, 100 × 100 m) with physics, animation and a
// navigation grid, where brutes and fighters are spawned from level entries as
// a level file would. A stand-in hero is a character mover tagged "Player".
// Time advances only through the engine's clock; Step() is one frame of exactly
// one physics step (0.02 s).
#include <gtest/gtest.h>

#include <deque>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/framework/GameScenes.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/hero/GameTags.h"

class BruteArena : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    BruteArena() {
        engine::Log::SetStderrEnabled(false);
        RegisterFrameworkComponents();
        engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
        engine::PhysicsWorld::Install(engine);
        engine::InstallAnimation(engine);
        GameTags::Register(engine.tags());
        engine::GameObject* ground = engine.CreateGameObject("Ground");
        ground->layer = GameTags::GroundLayer;
        auto* floor = ground->AddComponent<engine::BoxCollider>();
        floor->size = {100.0f, 0.2f, 100.0f};
        floor->center = {0.0f, -0.1f, 0.0f};
        engine::NavGridSettings grid;
        grid.groundMin = {-50.0f, -50.0f};
        grid.groundMax = {50.0f, 50.0f};
        grid.agentRadius = 0.8f;
        engine::InstallNavigation(engine, grid);
    }

    /// Spawns a level entry the way the level loader does.
    engine::GameObject* Spawn(const nlohmann::json& entry) {
        entries_.push_back(entry);
        return LevelSpawners::Spawn(engine, LevelEntry(entries_.back(), "Arena.json: things[0]"),
                                    nullptr);
    }

    /// A stand-in hero: a capsule mover tagged "Player" with its feet at `at`.
    engine::GameObject* Hero(glm::vec3 at) {
        engine::GameObject* hero = engine.CreateGameObject("Hero");
        hero->SetTag(std::string(GameTags::Player));
        hero->layer = GameTags::HeroLayer;
        auto* mover = hero->AddComponent<engine::CharacterController>();
        mover->height = 2.6f;
        mover->radius = 0.6f;
        mover->center = {0.0f, 1.3f, 0.0f};
        hero->transform().SetPosition(at);
        return hero;
    }

    /// A strike box with `tag`, inactive, at `at`: it enters what it overlaps when switched on.
    engine::GameObject* StrikeBox(const char* tag, glm::vec3 at) {
        engine::GameObject* box = engine.CreateGameObject(std::string("Strike") + tag);
        box->SetTag(tag);
        box->transform().SetPosition(at);
        auto* collider = box->AddComponent<engine::BoxCollider>();
        collider->isTrigger = true;
        collider->size = glm::vec3(0.5f);
        box->SetActive(false);
        return box;
    }
    /// One strike: the box on for a step, then off for a step.
    void Strike(engine::GameObject* box) {
        box->SetActive(true);
        Step();
        box->SetActive(false);
        Step();
    }

    void Step() { engine.RunFrame(kStep); }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) Step();
    }

    static engine::GameObject* ChildNamed(engine::GameObject& parent, const char* name) {
        for (engine::GameObject* child : parent.transform().children())
            if (child->name == name) return child;
        return nullptr;
    }

    engine::Engine engine;

private:
    std::deque<nlohmann::json> entries_;  // entries keep pointing into it
};
