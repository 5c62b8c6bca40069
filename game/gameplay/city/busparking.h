#pragma once
// busparking: what happens when the bus pulls in at a stop (its trigger meets
// a stop marker tagged "Target").
//
//   enter a stop  log "hi" + i and "value of areay" + the stop; i moves on to
//                 the next stop; 1 s later `fade` on and `door` (closed) off;
//                 4 s later the passenger gone.
//   at the stop   each physics step the marker stays: 2 s later the passenger
//                 walks to `target` and `door1` (open) and `panel` come on.
//                 Each step anything at all stays in the trigger: 5 s later
//                 `fade` off and `mainCamera` on.
// Every frame `otherobj`'s Waypoint faces the current stop. The stop index
// never passes the last point: a stop entered after the last one keeps
// pointing at the last.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "game/gameplay/city/PassengerWalk.h"
#include "game/gameplay/city/Waypoint.h"

class busparking final : public engine::Component, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(busparking)

public:
    static constexpr float kFadeOnSeconds = 1.0f;
    static constexpr float kPassengerGoneSeconds = 4.0f;
    static constexpr float kLetOutSeconds = 2.0f;
    static constexpr float kFadeOffSeconds = 5.0f;

    /// Carries the Waypoint that faces the current stop.
    engine::Ref<engine::GameObject> otherobj;
    engine::Ref<PassengerWalk> Passenger;
    /// The passenger's PassengerWalk (found on creation).
    engine::Ref<PassengerWalk> people;
    /// The stops in order.
    std::vector<engine::Ref<engine::GameObject>> points;
    /// The Waypoint of `otherobj` (found on creation).
    engine::Ref<Waypoint> targetpoints;
    /// Where the passenger walks to.
    engine::Ref<engine::GameObject> target;
    /// Index of the current stop.
    int i = 0;
    engine::Ref<engine::GameObject> fade;
    engine::Ref<engine::GameObject> door1;
    engine::Ref<engine::GameObject> door;
    engine::Ref<engine::GameObject> mainCamera;
    engine::Ref<engine::GameObject> panel;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// The stop `i` points at, kept within the list (null when there are no stops).
    engine::GameObject* CurrentStop() const;
    engine::Routine FadeOnDoorOff();
    engine::Routine PassengerOff();
    engine::Routine LetOut();
    engine::Routine FadeOffCameraOn();
};
