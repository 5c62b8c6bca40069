#pragma once
// NavMeshTrafficAI: a car that drives a looping route on the navigation grid
// and stops for the hero.
//
// The route is the children of `wpp`, in order. The car starts at waypoint
// `spawnIndex` and heads for the next one; within 3 m of a waypoint it heads
// for the one after. Past the last waypoint it holds for one frame and then
// heads back to the first, so routes loop.
//
// Stops (its trigger): the hero inside stops the car and raises the flag
// `isStopedByCharacter`, shared by every car; while the flag is up, a car
// with another car inside its trigger stops too (a queue forms behind the
// held car). The hero, an enemy or a car leaving the trigger restarts the car
// and lowers the flag for every car. Stopping switches the navigation agent
// and the wheels off; restarting switches them on and drives to the waypoint
// it was heading for.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "game/gameplay/city/SWSWheelRotation.h"

class NavMeshTrafficAI final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(NavMeshTrafficAI)

public:
    /// Metres: a waypoint this close counts as reached.
    static constexpr float kReachDistance = 3.0f;

    /// The route, filled on start from the children of `wpp`.
    std::vector<engine::Ref<engine::GameObject>> waypoints;
    /// Route holder; its children, in order, are the waypoints.
    engine::Ref<engine::GameObject> wpp;
    /// Waypoint the car starts at (0 .. number of waypoints - 2).
    int spawnIndex = 0;
    /// Waypoint the car is driving to.
    int nextWayPointIndex = 0;
    /// The car's navigation agent (found on start).
    engine::Ref<engine::NavMeshAgent> agent;
    /// Some car is held by the hero (one value for all cars).
    static bool isStopedByCharacter;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Stops the car where it is: agent and wheels off.
    void Halt();
    /// Drives on toward the waypoint it was heading for: agent and wheels on.
    void DriveOn();
    bool halted() const { return agent && !agent->enabled(); }

protected:
    /// Woken again (a mission wave switched back on): heads for its waypoint anew.
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    /// Sends the agent to waypoint `index` (the first one when `index` is past the last).
    void DriveTo(int index);
    void SetWheelsTurning(bool turning);

    std::vector<engine::Ref<SWSWheelRotation>> wheels_;
};
