/*
 * Puts together traffic vehicles: Build makes a complete car from a model name, and AddDrivingBody
 * adds the physics, agent and route driver that the bus uses too. BuildRoute makes a plain holder
 * whose children are the waypoints; Build reads them for the start position and heading, and the
 * driver is given the same holder. One table of level names and files serves Models, IsModel and
 * Build. A car stays inactive until its parts are in place.
 */
#include "game/gameplay/city/CarBuilder.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BlobShadowCaster.h"
#include "engine/render/GltfModel.h"
#include "game/gameplay/city/NavMeshTrafficAI.h"
#include "game/gameplay/city/VehicleModel.h"
#include "game/gameplay/enemies/ForceImpact.h"
#include "game/gameplay/hero/GameTags.h"

namespace {

constexpr const char* kRoadArea = "Road";

// Level names and the model files they stand for.
constexpr std::array<std::pair<const char*, const char*>, 4> kModels = {
    {{"taxi", "Taxi"}, {"car0", "Car0"}, {"car1", "Car1"}, {"car2", "Car2"}}};

// Returns null for a name not in the table, which IsModel reports as false and Build replaces with
// Car0. The match is case-sensitive.
const char* FileOf(const std::string& model) {
    for (const auto& [name, file] : kModels)
        if (model == name) return file;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& CarBuilder::Models() {
    // Filled from kModels on the first call, so a new table entry shows up here by itself; the
    // array size has to grow with it.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& entry : kModels) all.emplace_back(entry.first);
        return all;
    }();
    return names;
}

bool CarBuilder::IsModel(const std::string& model) {
    return FileOf(model) != nullptr;
}

engine::GameObject* CarBuilder::BuildRoute(engine::Engine& engine, const std::string& name,
                                           const std::vector<glm::vec3>& points,
                                           engine::GameObject* parent) {
    engine::GameObject* route = engine.CreateGameObject(name, parent);
    for (size_t k = 0; k < points.size(); ++k) {
        // Child order is driving order: Build takes the child after the spawn waypoint as the
        // car's heading.
        engine::GameObject* point = engine.CreateGameObject("Waypoint" + std::to_string(k), route);
        point->transform().SetPosition(points[k]);
    }
    return route;
}

void CarBuilder::AddDrivingBody(engine::Engine& engine, engine::GameObject& vehicle,
                                const DrivingBody& body, engine::GameObject& route,
                                int spawnIndex) {
    // Comes before SetTag so that the tags are registered by the time one is used.
    GameTags::Register(engine.tags());
    vehicle.SetTag(std::string(GameTags::Traffic));

    auto* rigidbody = vehicle.AddComponent<engine::Rigidbody>();
    rigidbody->mass = body.mass;
    rigidbody->freezeRotation = true;  // stays upright under the agent's steering
    rigidbody->drag = 0.5f;

    auto* solid = vehicle.AddComponent<engine::BoxCollider>();
    solid->size = body.size;
    // Half the height puts the bottom of the box at the vehicle's origin: 0.65 m up for a 1.3 m
    // body.
    solid->center = {0.0f, body.size.y / 2.0f, 0.0f};

    // The stop zone: the car's length plus the reach ahead, clear of the ground.
    auto* zone = vehicle.AddComponent<engine::BoxCollider>();
    zone->isTrigger = true;
    const float lift = 0.3f;
    // With the default body the zone is 4.2 + 2.5 = 6.7 m long and centred 1.25 m forward, so it
    // runs from the tail at -2.1 to 4.6, which is 2.5 m past the nose at 2.1. It is 1.0 m high,
    // from 0.3 to 1.3.
    zone->size = {body.size.x + 0.4f, body.size.y - lift, body.size.z + body.reachAhead};
    zone->center = {0.0f, lift + zone->size.y / 2.0f, body.reachAhead / 2.0f};

    auto* agent = vehicle.AddComponent<engine::NavMeshAgent>();
    agent->speed = body.speed;
    agent->acceleration = body.acceleration;
    agent->angularSpeed = 160.0f;
    agent->radius = body.agentRadius;
    agent->autoBraking = false;  // waypoints are passed through, not stopped at
    // Restricts the agent only when the level's grid knows the area; otherwise its default areas
    // stay.
    if (const auto* world = engine.Service<engine::NavigationWorld>();
        world && world->grid().AreaId(kRoadArea) >= 0)
        agent->areas = {kRoadArea};
    agent->SetEnabled(false);  // the route driver starts it at its first waypoint

    auto* driver = vehicle.AddComponent<NavMeshTrafficAI>();
    driver->wpp = &route;
    driver->spawnIndex = spawnIndex;

    auto* shadow = vehicle.AddComponent<engine::BlobShadowCaster>();
    // The longer side decides: 4.2 m gives a radius of 2.31 m, slightly past both ends of the car.
    shadow->radius = std::max(body.size.x, body.size.z) * 0.55f;
    shadow->opacity = 0.5f;
}

engine::GameObject* CarBuilder::Build(engine::Engine& engine, const std::string& model,
                                      engine::GameObject& route, int spawnIndex,
                                      engine::GameObject* parent, float speed) {
    const char* file = FileOf(model);
    // The name picks the model file as well as naming the object, so an unknown model still yields
    // a whole Car0.
    const std::string name = file ? file : "Car0";
    engine::GameObject* car = engine.CreateGameObject(name, parent);
    car->SetActive(false);  // wakes complete, below
    // Where it starts, facing the next waypoint, before the body joins the physics.
    const auto& points = route.transform().children();
    if (!points.empty()) {
        // Clamps the index to the route: with 5 waypoints, -3 becomes 0 and 12 becomes 4. The
        // negative case is caught before the cast, which would turn it into a huge number.
        const size_t at =
            std::min<size_t>(static_cast<size_t>(std::max(spawnIndex, 0)), points.size() - 1);
        const glm::vec3 from = points[at]->transform().position();
        car->transform().SetPosition(from);
        // Wraps round, so a car starting at the last waypoint faces the first.
        const glm::vec3 to = points[(at + 1) % points.size()]->transform().position();
        car->transform().SetForward({to.x - from.x, 0.0f, to.z - from.z});
    }

    DrivingBody body;
    body.speed = speed;
    AddDrivingBody(engine, *car, body, route, spawnIndex);

    const std::shared_ptr<engine::Model> shape = vehicle::LoadModel(engine, name);
    engine::GameObject* paint = vehicle::AddPiece(engine, *car, shape.get(), "Paint");
    for (const char* piece : {"Glass", "Trim", "Sign"})
        vehicle::AddPiece(engine, *car, shape.get(), piece);
    // Wheels sit 0.75 m in from each end and 0.04 m in from each side: 1.35 and 0.88 for the
    // default body.
    const float half = body.size.z / 2.0f - 0.75f;
    const float side = body.size.x / 2.0f - 0.04f;
    vehicle::AddWheel(engine, *car, "WheelFL", {-side, 0.36f, half});
    vehicle::AddWheel(engine, *car, "WheelFR", {side, 0.36f, half});
    vehicle::AddWheel(engine, *car, "WheelRL", {-side, 0.36f, -half});
    vehicle::AddWheel(engine, *car, "WheelRR", {side, 0.36f, -half});
    vehicle::AddSparks(engine, *car, {0.0f, 1.2f, 0.0f});

    auto* impact = car->AddComponent<ForceImpact>();
    // ForceImpact needs the paint piece, which is why its pointer alone is kept above.
    impact->mat = paint;
    car->SetActive(true);
    return car;
}
