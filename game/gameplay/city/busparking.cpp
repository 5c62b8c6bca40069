/*
 * Plays the events of a bus stop as delayed coroutines: the trigger callbacks start them, and
 * objects are switched only after each wait. The index `i` is the shared state: OnTriggerEnter
 * advances it, and Update reads it through CurrentStop to aim the Waypoint.
 */
#include "game/gameplay/city/busparking.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/hero/GameTags.h"

void busparking::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("otherobj", otherobj);
    visitor.Field("Passenger", Passenger);
    visitor.Field("people", people);
    visitor.Field("points", points);
    visitor.Field("targetpoints", targetpoints);
    visitor.Field("target", target);
    visitor.Field("i", i);
    visitor.Field("fade", fade);
    visitor.Field("door1", door1);
    visitor.Field("door", door);
    visitor.Field("mainCamera", mainCamera);
    visitor.Field("panel", panel);
}

void busparking::Awake() {
    // When `otherobj` is set, its Waypoint replaces whatever `targetpoints` held; otherwise the
    // field keeps its value. `people` follows `Passenger` in the same way.
    if (otherobj) targetpoints = otherobj->GetComponent<Waypoint>();
    if (Passenger) people = Passenger->gameObject().GetComponent<PassengerWalk>();
}

void busparking::Start() {
    // Counting begins at the first stop, whatever value the "i" field held.
    i = 0;
}

engine::GameObject* busparking::CurrentStop() const {
    if (points.empty()) return nullptr;
    const int last = static_cast<int>(points.size()) - 1;
    // Clamps the index: with 3 points, -1 gives point 0 and 7 gives point 2.
    return points[i < 0 ? 0 : (i > last ? last : i)].get();
}

void busparking::Update() {
    if (targetpoints) targetpoints->lookat(CurrentStop());
}

void busparking::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(GameTags::Target)) return;
    // Taken before `i` moves on, so the log names the stop just reached and not the next one.
    const engine::GameObject* stop = CurrentStop();
    engine::Log::Info("hi" + std::to_string(i));
    engine::Log::Info("value of areay" + (stop ? stop->name : std::string("(no stop)")));
    // With 3 points `i` goes 0, 1, 2 and then stays at 2.
    if (i + 1 < static_cast<int>(points.size())) ++i;
    StartCoroutine(FadeOnDoorOff());
    StartCoroutine(PassengerOff());
}

void busparking::OnTriggerStay(engine::Collider& other) {
    if (other.gameObject().CompareTag(GameTags::Target)) StartCoroutine(LetOut());
    StartCoroutine(FadeOffCameraOn());
}

engine::Routine busparking::FadeOnDoorOff() {
    co_await engine::WaitForSeconds{kFadeOnSeconds};
    if (fade) fade->SetActive(true);
    if (door) door->SetActive(false);
}

engine::Routine busparking::PassengerOff() {
    co_await engine::WaitForSeconds{kPassengerGoneSeconds};
    if (people) people->gameObject().SetActive(false);
}

engine::Routine busparking::LetOut() {
    co_await engine::WaitForSeconds{kLetOutSeconds};
    if (people && target) people->_Destination(*target);
    if (door1) door1->SetActive(true);
    if (panel) panel->SetActive(true);
}

engine::Routine busparking::FadeOffCameraOn() {
    co_await engine::WaitForSeconds{kFadeOffSeconds};
    if (fade) fade->SetActive(false);
    if (mainCamera) mainCamera->SetActive(true);
}
