/*
 * Couples a NavAgent to the object's transform. In each Update, World finds or joins the
 * navigation world, SyncSettings copies the fields and the transform into agent_, Step moves the
 * agent, and the result is written back. The transform therefore has the last word between frames,
 * and moves made by other code are kept. joined_ records membership: World sets it on joining, and
 * OnDisable leaves and clears it. Height is never changed here.
 */
#include "NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "NavigationWorld.h"
#include "engine/core/Engine.h"

namespace engine {

// Copies the settings only. The path, the membership and the warnings already given stay behind,
// since the world has joined the other object's agent_, not this one.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      speed(other.speed),
      acceleration(other.acceleration),
      angularSpeed(other.angularSpeed),
      stoppingDistance(other.stoppingDistance),
      radius(other.radius),
      autoBraking(other.autoBraking),
      updateRotation(other.updateRotation),
      areas(other.areas) {}

// Lists the same fields as the copy constructor; a new setting belongs in both, and in
// SyncSettings if the agent uses it.
void NavMeshAgent::VisitFields(FieldVisitor& visitor) {
    visitor.Field("speed", speed);
    visitor.Field("acceleration", acceleration);
    visitor.Field("angularSpeed", angularSpeed);
    visitor.Field("stoppingDistance", stoppingDistance);
    visitor.Field("radius", radius);
    visitor.Field("autoBraking", autoBraking);
    visitor.Field("updateRotation", updateRotation);
    visitor.Field("areas", areas);
}

// World and SyncSettings run every frame, so without the remembered keys one mistake would fill
// the log.
void NavMeshAgent::WarnOnce(const std::string& key, const std::string& text) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warn(text);
}

// If the joined world has been destroyed, the lock fails and a new one is looked up. A disabled
// component does not join, which keeps OnDisable's leaving final.
NavigationWorld* NavMeshAgent::World() {
    if (auto joined = joined_.lock()) return joined.get();
    if (!IsActiveAndEnabled()) return nullptr;
    NavigationWorld* world = engine().Service<NavigationWorld>();
    if (!world) {
        WarnOnce("world", "NavMeshAgent on \"" + gameObject().name + "\": no NavigationWorld");
        return nullptr;
    }
    joined_ = world->weak_from_this();
    world->Join(agent_);
    return world;
}

// Call it after World, because area names can only be turned into a mask once a world is joined;
// until then all areas are allowed.
void NavMeshAgent::SyncSettings() {
    NavAgentSettings& s = agent_.settings;
    s.speed = speed;
    s.acceleration = acceleration;
    s.angularSpeed = angularSpeed;
    s.stoppingDistance = stoppingDistance;
    s.radius = radius;
    s.autoBraking = autoBraking;
    s.areaMask = kAllAreas;
    if (auto world = joined_.lock()) {
        s.areaMask = world->grid().MaskOf(areas);
        for (const std::string& area : areas)
            if (world->grid().AreaId(area) < 0)
                WarnOnce("area:" + area,
                         "NavMeshAgent on \"" + gameObject().name + "\": no area \"" + area + "\"");
    }
    const glm::vec3 at = transform().position();
    agent_.position = {at.x, at.z};
    const glm::vec3 facing = transform().forward();
    // An object facing straight up or down has no heading on the ground, so the last yaw is kept.
    if (facing.x != 0.0f || facing.z != 0.0f)
        agent_.yawDegrees = glm::degrees(std::atan2(facing.x, facing.z));
}

bool NavMeshAgent::SetDestination(const glm::vec3& worldPoint) {
    if (!IsActiveAndEnabled()) {
        WarnOnce("inactive", "SetDestination on the disabled or inactive NavMeshAgent of \"" +
                                 gameObject().name + "\"");
        return false;
    }
    NavigationWorld* world = World();
    if (!world) return false;
    // Planning starts at agent_.position, which may be out of date if the object was moved since
    // the last Update.
    SyncSettings();
    return agent_.SetDestination(*world, {worldPoint.x, worldPoint.z});
}

void NavMeshAgent::ResetPath() {
    agent_.ResetPath();
}

void NavMeshAgent::Warp(const glm::vec3& worldPoint) {
    glm::vec3 at = transform().position();
    at.x = worldPoint.x;
    at.z = worldPoint.z;
    // The transform must move too, or the next SyncSettings would bring the agent back to the old
    // place.
    transform().SetPosition(at);
    agent_.Warp({at.x, at.z});
}

// The agent's y is world z; the height is the object's own, not that of the ground at the
// destination.
glm::vec3 NavMeshAgent::destination() const {
    const float height = transform().position().y;
    return {agent_.destination().x, height, agent_.destination().y};
}

std::vector<glm::vec3> NavMeshAgent::pathCorners() const {
    std::vector<glm::vec3> corners;
    if (!agent_.hasPath()) return corners;
    const float height = transform().position().y;
    for (const glm::vec2& corner : agent_.path().corners)
        corners.push_back({corner.x, height, corner.y});
    return corners;
}

void NavMeshAgent::OnEnable() {
    agent_.velocity = glm::vec2(0.0f);
    // If no world is found yet, Update tries again each frame.
    World();
}

void NavMeshAgent::OnDisable() {
    // Leaving needs the pointer, so it comes before the reset.
    if (auto joined = joined_.lock()) joined->Leave(agent_);
    joined_.reset();
    agent_.ResetPath();
    agent_.velocity = glm::vec2(0.0f);
}

void NavMeshAgent::Update() {
    NavigationWorld* world = World();
    if (!world) return;
    SyncSettings();
    agent_.Step(engine().time().deltaTime, *world);

    glm::vec3 at = transform().position();
    at.x = agent_.position.x;
    at.z = agent_.position.y;
    transform().SetPosition(at);
    // Uses the speed limit below which Step does not turn the agent either. The new rotation is
    // yaw alone, so pitch and roll are lost.
    if (updateRotation && glm::length(agent_.velocity) > 0.05f)
        transform().SetRotation(
            glm::angleAxis(glm::radians(agent_.yawDegrees), glm::vec3(0, 1, 0)));
}

}  // namespace engine
