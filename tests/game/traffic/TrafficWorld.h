/*
 * Builds one engine per test, puts the ground in it and offers helpers that place routes, cars and
 * walkers. A test lays a route first, puts cars on it by spawn index, and then lets time pass with
 * Step or Seconds. The driver AI's stop flag is static and outlives the fixture, so it is cleared
 * on the way in and on the way out to keep one test from halting the cars of the next.
 */
#pragma once
// A small street for the traffic tests: flat ground with a collider, physics,
// animation, a null renderer (so the vehicle models load) and a navigation
// grid of its own, 240 × 240 m with a "Road" area along x = 0 and z = 0.
// Each frame holds exactly one physics step (0.02 s).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/city/CarBuilder.h"
#include "game/gameplay/city/NavMeshTrafficAI.h"
#include "game/gameplay/hero/GameTags.h"

class TrafficWorld : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    TrafficWorld() {
        engine::Log::SetStderrEnabled(false);
        engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
        engine::InstallRenderer(engine, engine::CreateNullDevice());
        engine::PhysicsWorld::Install(engine);
        engine::InstallAnimation(engine);
        GameTags::Register(engine.tags());
        engine::NavGridSettings grid;
        grid.groundMin = {-120.0f, -120.0f};
        grid.groundMax = {120.0f, 120.0f};
        grid.cellSize = 1.0f;
        grid.areaNames = {"Pavement", "Road"};
        // The 1 picks "Road" from areaNames, counting from 0. Each strip is 20 m wide and runs the
        // full 240 m; they cross in a 20 x 20 m square at the origin.
        grid.areas = {{engine::NavBox::FromCorners({-10, -120}, {10, 120}), 1},
                      {engine::NavBox::FromCorners({-120, -10}, {120, 10}), 1}};
        engine::InstallNavigation(engine, grid);
        engine::GameObject* ground = engine.CreateGameObject("Ground");
        ground->SetTag(std::string(GameTags::Floor));
        auto* floor = ground->AddComponent<engine::BoxCollider>();
        floor->size = {240.0f, 0.2f, 240.0f};
        // The box is 0.2 m thick, so a centre 0.1 m down puts its top face at y = 0.
        floor->center = {0.0f, -0.1f, 0.0f};
        NavMeshTrafficAI::isStopedByCharacter = false;
    }
    ~TrafficWorld() override { NavMeshTrafficAI::isStopedByCharacter = false; }

    void Step() { engine.RunFrame(kStep); }
    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest whole step, so an inexact quotient cannot lose one: 1.0
        // s gives 50 steps.
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5); i < n; ++i) Step();
    }
    double Now() const { return engine.time().time; }

    engine::GameObject* Route(const std::vector<glm::vec3>& points) {
        return CarBuilder::BuildRoute(engine, "Route", points, nullptr);
    }
    engine::GameObject* Car(engine::GameObject& route, int spawnIndex,
                            const std::string& model = "taxi") {
        return CarBuilder::Build(engine, model, route, spawnIndex, nullptr);
    }
    static NavMeshTrafficAI& Driver(engine::GameObject* car) {
        // Needs a car that carries the AI, since the looked-up pointer is dereferenced at once.
        return *car->GetComponent<NavMeshTrafficAI>();
    }

    /// A character standing at `at`, tagged "Player" or "Enemy" (moved by placing it).
    engine::GameObject* Walker(std::string_view tag, glm::vec3 at) {
        engine::GameObject* walker = engine.CreateGameObject(std::string(tag));
        walker->SetTag(std::string(tag));
        walker->transform().SetPosition(at);
        auto* mover = walker->AddComponent<engine::CharacterController>();
        mover->height = 2.0f;
        mover->radius = 0.5f;
        // With a height of 2, a centre 1 m up puts the feet at the walker's position, so `at` is a
        // point on the ground.
        mover->center = {0.0f, 1.0f, 0.0f};
        return walker;
    }

    engine::Engine engine;
};
