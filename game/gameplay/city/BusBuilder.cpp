/*
 * Assembles a bus line as an object tree: route waypoints, a marker and sign per stop, the
 * passenger's goal, and the bus with its model pieces, inside camera and scripts. Build makes the
 * route and stops first, because the bus's driver and stop sequence are handed references to them.
 * KerbSide gives the direction from lane to pavement for both the signs and the goal. The bus
 * stays inactive while its components are added and linked, and is switched on as the last step.
 */
#include "game/gameplay/city/BusBuilder.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/GltfModel.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/city/BusStopDwell.h"
#include "game/gameplay/city/Camerainsidebus.h"
#include "game/gameplay/city/CarBuilder.h"
#include "game/gameplay/city/PassengerWalk.h"
#include "game/gameplay/city/VehicleModel.h"
#include "game/gameplay/city/Waypoint.h"
#include "game/gameplay/city/busparking.h"
#include "game/gameplay/hero/GameTags.h"

namespace {

constexpr const char* kPassengerController = "animators/Passenger.controller.json";

// Takes channels from 0 to 255 and gives an opaque colour in 0 to 1: Rgb(255, 170, 30) becomes
// about (1.0, 0.67, 0.12, 1.0).
glm::vec4 Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

// Position and scale are local to the parent, so parts built under a turned sign turn with it.
engine::GameObject* Primitive(engine::Engine& engine, engine::GameObject* parent, const char* name,
                              const char* mesh, glm::vec3 position, glm::vec3 scale,
                              glm::vec4 color, glm::vec3 glow = glm::vec3(0.0f)) {
    engine::GameObject* object = engine.CreateGameObject(name, parent);
    object->transform().localPosition = position;
    object->transform().localScale = scale;
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->meshName = mesh;
    renderer->material.color = color;
    renderer->material.emission = glow;
    return object;
}

/// A stop: the marker the bus's trigger meets (on the lane) and a sign on the pavement.
engine::GameObject* BuildStop(engine::Engine& engine, engine::GameObject* line, int number,
                              glm::vec3 at, glm::vec3 kerb) {
    engine::GameObject* stop = engine.CreateGameObject("BusStop" + std::to_string(number), line);
    // BusStopDwell tests for this tag when a collider enters the bus's trigger; without it the
    // marker would be ignored there.
    stop->SetTag(std::string(GameTags::Target));
    stop->transform().SetPosition(at);
    auto* marker = stop->AddComponent<engine::BoxCollider>();
    marker->isTrigger = true;
    marker->size = {3.0f, 3.0f, 3.0f};
    // Half the height of 3 m, so the box stands on the stop point instead of being sunk into the
    // ground.
    marker->center = {0.0f, 1.5f, 0.0f};

    engine::GameObject* sign = engine.CreateGameObject("Sign", stop);
    // The kerb vector has unit length, so the sign stands exactly kKerbOffset metres from the stop
    // point.
    sign->transform().SetPosition(at + kerb * BusBuilder::kKerbOffset);
    // Facing back toward the lane makes local +Z point at the road, so the roof and bench below,
    // with positive z, lie on the lane side of the pole.
    sign->transform().SetForward(-kerb);
    Primitive(engine, sign, "Pole", "Cylinder", {0.0f, 1.4f, 0.0f}, {0.12f, 1.4f, 0.12f},
              Rgb(200, 200, 210));
    Primitive(engine, sign, "Board", "Cylinder", {0.0f, 2.9f, 0.0f}, {0.8f, 0.04f, 0.8f},
              Rgb(31, 120, 200))
        ->transform()
        .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    Primitive(engine, sign, "Roof", "Box", {0.0f, 2.6f, 1.4f}, {3.4f, 0.12f, 1.6f},
              Rgb(31, 181, 168));
    Primitive(engine, sign, "Bench", "Box", {0.0f, 0.5f, 1.6f}, {2.4f, 0.12f, 0.5f},
              Rgb(140, 100, 70));
    return stop;
}

engine::GameObject* BuildPassenger(engine::Engine& engine, engine::GameObject* bus) {
    engine::GameObject* passenger = engine.CreateGameObject("Passenger", bus);
    // AnimatorController1 reacts to bodies with this tag.
    passenger->SetTag(std::string(GameTags::Passenger));
    // Local to the bus, so the passenger is carried along while riding.
    passenger->transform().localPosition = {0.7f, 0.0f, 3.7f};
    passenger->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // toward the door
    const std::shared_ptr<engine::Model> model = vehicle::LoadModel(engine, "Passenger");
    vehicle::AddPiece(engine, *passenger, model.get(), "Body");
    auto* agent = passenger->AddComponent<engine::NavMeshAgent>();
    agent->speed = 1.6f;
    agent->radius = 0.35f;
    agent->SetEnabled(false);  // riding; walking off switches it on
    passenger->AddComponent<engine::Animator>()->controller = kPassengerController;
    passenger->AddComponent<PassengerWalk>();
    return passenger;
}

/// Amber lamps at the bus's four corners, lit while it stands at a stop.
engine::GameObject* BuildHazardLights(engine::Engine& engine, engine::GameObject* bus) {
    engine::GameObject* lights = engine.CreateGameObject("HazardLights", bus);
    const glm::vec4 amber = Rgb(255, 170, 30);
    for (float x : {-1.2f, 1.2f})
        for (float z : {-5.0f, 5.0f})
            Primitive(engine, lights, "Lamp", "Sphere", {x, 0.95f, z}, glm::vec3(0.32f), amber,
                      glm::vec3(amber) * 0.9f);
    // One parent holds the four lamps, so a single SetActive switches them together; they start
    // dark.
    lights->SetActive(false);
    return lights;
}

}  // namespace

// Measures the point against each route segment in the ground plane and turns the direction of the
// nearest one into its right-hand side. For a segment from (0,0,0) to (0,0,10) and the point
// (2,0,5), t is 50/100 = 0.5, the offset is (2,0,0), the way is +Z and the result is (1,0,0). With
// fewer than two route points the loop never runs and the result is +X.
glm::vec3 BusBuilder::KerbSide(const std::vector<glm::vec3>& route, glm::vec3 point) {
    glm::vec3 way(0.0f, 0.0f, 1.0f);
    float best = std::numeric_limits<float>::max();
    for (size_t k = 0; route.size() >= 2 && k < route.size(); ++k) {  // the route loops
        const glm::vec3 a = route[k];
        // The modulo adds the closing segment from the last point back to the first.
        const glm::vec3 b = route[(k + 1) % route.size()];
        const glm::vec3 ab(b.x - a.x, 0.0f, b.z - a.z);
        const float lengthSquared = glm::dot(ab, ab);
        // Skips repeated points, under 1 mm apart, whose length would make the divisions below
        // blow up.
        if (lengthSquared < 1e-6f) continue;
        const glm::vec3 ap(point.x - a.x, 0.0f, point.z - a.z);
        // Clamping measures to the segment's nearer end when the point lies beyond it, not to the
        // endless line through it.
        const float t = glm::clamp(glm::dot(ap, ab) / lengthSquared, 0.0f, 1.0f);
        const glm::vec3 off = ap - ab * t;
        // Squared distances compare in the same order as real ones, so no root is needed; on a tie
        // the earlier segment wins.
        if (const float distance = glm::dot(off, off); distance < best) {
            best = distance;
            way = ab / std::sqrt(lengthSquared);
        }
    }
    return {way.z, 0.0f, -way.x};  // left-handed: facing +Z, the right is +X
}

engine::GameObject* BusBuilder::Build(engine::Engine& engine, const std::vector<glm::vec3>& stops,
                                      const std::vector<glm::vec3>& route,
                                      engine::GameObject* parent) {
    engine::GameObject* line = engine.CreateGameObject("BusLine", parent);
    engine::GameObject* path = CarBuilder::BuildRoute(engine, "BusRoute", route, line);
    // Kept in the order of the stops, which is the order busparking receives them in.
    std::vector<engine::Ref<engine::GameObject>> markers;
    for (size_t k = 0; k < stops.size(); ++k)
        markers.emplace_back(
            BuildStop(engine, line, static_cast<int>(k), stops[k], KerbSide(route, stops[k])));
    engine::GameObject* goal = engine.CreateGameObject("PassengerGoal", line);
    // Uses the same direction as the first stop's sign, which puts the goal 2 m beyond it (8 m
    // against 6 m from the stop).
    if (!stops.empty())
        goal->transform().SetPosition(stops[0] + KerbSide(route, stops[0]) * kPassengerGoalOffset);

    // Built switched off: busparking finds its waypoint and passenger when it wakes.
    engine::GameObject* bus = engine.CreateGameObject("Bus", line);
    bus->SetActive(false);
    if (!route.empty()) {
        bus->transform().SetPosition(route[0]);
        // A route of one point has no next one, so the bus faces +Z instead of being given a zero
        // direction.
        const glm::vec3 next = route.size() > 1 ? route[1] : route[0] + glm::vec3(0, 0, 1);
        // Height is dropped so that the bus stands level even when the two points differ in y.
        bus->transform().SetForward({next.x - route[0].x, 0.0f, next.z - route[0].z});
    }
    DrivingBody body;
    body.size = {2.5f, 3.1f, 10.0f};
    body.reachAhead = 3.0f;
    body.speed = 7.0f;
    body.acceleration = 3.0f;
    // Eight times the default car mass, so the same impulse changes the bus's speed by an eighth
    // as much.
    body.mass = 2.0f;
    body.agentRadius = 1.8f;
    // Spawn index 0 matches the placement at route[0] above; change both together.
    CarBuilder::AddDrivingBody(engine, *bus, body, *path, 0);

    const std::shared_ptr<engine::Model> model = vehicle::LoadModel(engine, "Bus");
    for (const char* piece : {"Paint", "Glass", "Trim"})
        vehicle::AddPiece(engine, *bus, model.get(), piece);
    engine::GameObject* door = vehicle::AddPiece(engine, *bus, model.get(), "DoorClosed");
    // Both door states are separate pieces, and showing one while hiding the other opens or shuts
    // the door. The bus starts with the shut one visible.
    engine::GameObject* door1 = vehicle::AddPiece(engine, *bus, model.get(), "DoorOpen");
    door1->SetActive(false);
    engine::GameObject* panel = vehicle::AddPiece(engine, *bus, model.get(), "Sign");
    panel->SetActive(false);
    // Three axles with a wheel on each side give six wheels. Names repeat from axle to axle, so a
    // name alone does not identify a wheel.
    for (float z : {3.3f, -2.6f, -3.6f})
        for (float x : {-1.2f, 1.2f})
            vehicle::AddWheel(engine, *bus, std::string("Wheel") + (x < 0 ? "L" : "R"),
                              {x, 0.5f, z}, 1.4f);

    engine::GameObject* pointer = engine.CreateGameObject("NextStop", bus);
    pointer->transform().localPosition = {0.0f, 3.4f, 4.5f};
    pointer->AddComponent<Waypoint>();
    engine::GameObject* passenger = BuildPassenger(engine, bus);
    engine::GameObject* inside = engine.CreateGameObject("InsideCamera", bus);
    inside->transform().localPosition = {-0.6f, 2.4f, 4.2f};
    auto* view = inside->AddComponent<engine::Camera>();
    view->depth = 5.0f;  // takes over from the gameplay camera when switched on
    view->SetEnabled(false);
    inside->AddComponent<Camerainsidebus>()->target = passenger;

    auto* sequence = bus->AddComponent<busparking>();
    sequence->otherobj = pointer;
    // Relies on BuildPassenger having added PassengerWalk already.
    sequence->Passenger = passenger->GetComponent<PassengerWalk>();
    sequence->points = markers;
    sequence->target = goal;
    sequence->fade = BuildHazardLights(engine, bus);
    sequence->door1 = door1;
    sequence->door = door;
    // Looked up once, here, so the gameplay camera has to be in the scene before the bus is built.
    sequence->mainCamera = engine.FindWithTag("MainCamera");
    sequence->panel = panel;
    // Finds the NavMeshTrafficAI that AddDrivingBody put on the same object, and halts and
    // restarts the bus through it.
    bus->AddComponent<BusStopDwell>();
    bus->SetActive(true);
    return line;
}
