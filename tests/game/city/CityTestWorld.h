#pragma once
// A bare level world for the city's tests: physics, animation and the content
// folder, the game's tags, and the city's level kinds. Time moves only
// through Step(): one frame of exactly one physics step (0.02 s).
#include <gtest/gtest.h>

#include <list>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/framework/LevelEntry.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/city/CityComponents.h"
#include "game/gameplay/hero/GameTags.h"

class CityTestWorld : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    CityTestWorld() {
        engine::Log::SetStderrEnabled(false);
        engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
        engine::PhysicsWorld::Install(engine);
        engine::InstallAnimation(engine);
        GameTags::Register(engine.tags());
        RegisterCityComponents();
    }

    void Step() { engine.RunFrame(kStep); }
    void Seconds(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5); i < n; ++i) Step();
    }

    /// Spawns one level-file entry as things[index] of Level1.json.
    engine::GameObject* Spawn(const std::string& json, int index = 0) {
        entries_.push_back(nlohmann::json::parse(json));
        return LevelSpawners::Spawn(
            engine,
            LevelEntry(entries_.back(), "Level1.json: things[" + std::to_string(index) + "]"),
            nullptr);
    }
    /// The LevelError text of spawning `json`, or "" when it spawns.
    std::string SpawnError(const std::string& json, int index = 0) {
        try {
            Spawn(json, index);
        } catch (const LevelError& error) {
            return error.what();
        }
        return "";
    }

    engine::Engine engine;

private:
    std::list<nlohmann::json> entries_;  // entries outlive their spawns
};
