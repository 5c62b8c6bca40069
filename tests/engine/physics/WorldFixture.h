#pragma once
// Small builders shared by the physics world tests.
#include <gtest/gtest.h>

#include "engine/physics/World.h"

namespace physics_test {

using namespace engine::physics;

constexpr float kStep = 0.02f;

inline ColliderId AddBox(World& world, const glm::vec3& center, const glm::vec3& halfExtents,
                         int layer = 0, bool trigger = false) {
    ColliderDesc desc;
    desc.shape = Shape::Box(halfExtents);
    desc.pose.position = center;
    desc.layer = layer;
    desc.isTrigger = trigger;
    return world.AddCollider(desc);
}

/// A 100 m square floor whose top is at y = 0.
inline ColliderId AddFloor(World& world) {
    return AddBox(world, {0.0f, -0.5f, 0.0f}, {50.0f, 0.5f, 50.0f});
}

/// A body with one collider of `shape` at its origin.
inline BodyId AddBody(World& world, const Shape& shape, const glm::vec3& position,
                      BodySettings settings = {}, ColliderId* collider = nullptr,
                      bool trigger = false) {
    BodyDesc desc;
    desc.pose.position = position;
    desc.settings = settings;
    const BodyId body = world.AddBody(desc);
    ColliderDesc part;
    part.shape = shape;
    part.body = body;
    part.isTrigger = trigger;
    const ColliderId id = world.AddCollider(part);
    if (collider) *collider = id;
    return body;
}

/// A character of height 2, radius 0.5, standing with its feet at `feet`.
inline ColliderId AddCharacter(World& world, const glm::vec3& feet, MoverSettings settings = {}) {
    MoverDesc desc;
    desc.position = feet;
    desc.settings = settings;
    return world.AddMover(desc);
}

}  // namespace physics_test
