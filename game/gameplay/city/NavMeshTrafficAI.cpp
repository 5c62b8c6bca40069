/*
 * Drives a car round its route by giving the navigation agent one waypoint at a time. Start fills
 * the route and places the car, Update advances nextWayPointIndex as waypoints are reached, and
 * the trigger callbacks halt the car or send it on. Destinations all go through DriveTo, which
 * does nothing without a route or an active agent, so its callers need not check. A halt leaves
 * nextWayPointIndex alone, which is how DriveOn can resume the same leg.
 */
#include "game/gameplay/city/NavMeshTrafficAI.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/city/SWSWheelRotation.h"
#include "game/gameplay/hero/GameTags.h"

bool NavMeshTrafficAI::isStopedByCharacter = false;

void NavMeshTrafficAI::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("waypoints", waypoints);
    visitor.Field("wpp", wpp);
    visitor.Field("spawnIndex", spawnIndex);
    visitor.Field("nextWayPointIndex", nextWayPointIndex);
    visitor.Field("agent", agent);
}

void NavMeshTrafficAI::OnEnable() {
    DriveTo(nextWayPointIndex);  // nothing before the start has filled the route
}

void NavMeshTrafficAI::Start() {
    agent = gameObject().GetComponent<engine::NavMeshAgent>();
    for (SWSWheelRotation* wheel : gameObject().GetComponentsInChildren<SWSWheelRotation>(true))
        wheels_.emplace_back(wheel);
    waypoints.clear();
    if (wpp)
        for (engine::GameObject* child : wpp->transform().children()) waypoints.emplace_back(child);
    if (waypoints.empty()) {
        engine::Log::Warn("NavMeshTrafficAI on \"" + gameObject().name + "\": no waypoints");
        return;
    }
    const int count = static_cast<int>(waypoints.size());
    // With 5 waypoints a spawnIndex of 9 becomes 4. The next index is then 5, past the end, so
    // DriveTo picks waypoint 0 and the first Update sets the index to 0 as well.
    spawnIndex = std::clamp(spawnIndex, 0, count - 1);
    transform().SetPosition(waypoints[spawnIndex]->transform().position());
    // Must come before DriveTo, which skips an agent that is switched off.
    if (agent) agent->SetEnabled(true);
    nextWayPointIndex = spawnIndex + 1;
    DriveTo(nextWayPointIndex);
}

void NavMeshTrafficAI::Update() {
    const int count = static_cast<int>(waypoints.size());
    if (count == 0) return;
    // With 4 waypoints, reaching index 3 makes it 4 and sends no new destination; the next frame
    // takes the other branch and starts again at 0.
    if (nextWayPointIndex >= 0 && nextWayPointIndex < count) {
        const engine::GameObject* next = waypoints[nextWayPointIndex].get();
        if (next &&
            glm::distance(transform().position(), next->transform().position()) < kReachDistance) {
            ++nextWayPointIndex;
            if (nextWayPointIndex < count) DriveTo(nextWayPointIndex);
        }
    } else {
        nextWayPointIndex = 0;
        DriveTo(0);
    }
}

void NavMeshTrafficAI::DriveTo(int index) {
    const int count = static_cast<int>(waypoints.size());
    if (count == 0 || !agent || !agent->IsActiveAndEnabled()) return;
    // Past the last waypoint (the frame the car holds there) the route goes on at the first.
    const engine::GameObject* waypoint = waypoints[index >= 0 && index < count ? index : 0].get();
    if (waypoint) agent->SetDestination(waypoint->transform().position());
}

void NavMeshTrafficAI::SetWheelsTurning(bool turning) {
    // The list is filled in Start, so before that this does nothing.
    for (const engine::Ref<SWSWheelRotation>& wheel : wheels_)
        if (wheel) wheel->SetEnabled(turning);
}

void NavMeshTrafficAI::Halt() {
    if (agent) agent->SetEnabled(false);
    SetWheelsTurning(false);
}

void NavMeshTrafficAI::DriveOn() {
    if (agent) agent->SetEnabled(true);
    DriveTo(nextWayPointIndex);
    SetWheelsTurning(true);
}

// Acts for as long as a body stays inside, so a car that was already in the trigger when the flag
// went up still causes a halt. Repeated calls to Halt change nothing further.
void NavMeshTrafficAI::OnTriggerStay(engine::Collider& other) {
    const engine::GameObject& body = other.gameObject();
    if (body.CompareTag(GameTags::Player)) {
        Halt();
        isStopedByCharacter = true;
    } else if (body.CompareTag(GameTags::Traffic) && isStopedByCharacter) {
        Halt();
    }
}

void NavMeshTrafficAI::OnTriggerExit(engine::Collider& other) {
    const engine::GameObject& body = other.gameObject();
    if (!body.CompareTag(GameTags::Player) && !body.CompareTag(GameTags::Enemy) &&
        !body.CompareTag(GameTags::Traffic))
        return;
    DriveOn();
    isStopedByCharacter = false;
}
