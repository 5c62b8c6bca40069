/*
 * Connects the city's vehicle code to data: registration gives the component factory a maker for
 * each class and the level spawners a function for each kind. The two spawn functions read and
 * check their entry before creating objects, then hand the construction to CarBuilder and
 * BusBuilder. RegisterTrafficComponents has to run before a layout or level that uses these names
 * is loaded.
 */
#include "game/gameplay/city/TrafficComponents.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/ComponentFactory.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/city/AnimatorController.h"
#include "game/gameplay/city/AnimatorController1.h"
#include "game/gameplay/city/BusBuilder.h"
#include "game/gameplay/city/BusStopDwell.h"
#include "game/gameplay/city/Camerainsidebus.h"
#include "game/gameplay/city/CarBuilder.h"
#include "game/gameplay/city/CubeFollow.h"
#include "game/gameplay/city/NavMeshTrafficAI.h"
#include "game/gameplay/city/PassengerWalk.h"
#include "game/gameplay/city/SWSWheelRotation.h"
#include "game/gameplay/city/Waypoint.h"
#include "game/gameplay/city/busparking.h"
#include "game/gameplay/enemies/ForceImpact.h"

namespace {

// One T is default-constructed just to read its type name, so a class registered here must be
// constructible without an owner object.
template <class T>
void RegisterClass() {
    engine::ui::ComponentFactory::Register(std::string(T().TypeName()),
                                           [] { return std::make_shared<T>(); });
}

// A count equal to `atLeast` passes: with a minimum of 2, a list of 2 points is accepted and a
// list of 1 is reported through Fail.
std::vector<glm::vec3> Points(const LevelEntry& entry, std::string_view key, size_t atLeast) {
    const size_t count = entry.Count(key);
    if (count < atLeast)
        entry.Fail("\"" + std::string(key) + "\" needs at least " + std::to_string(atLeast) +
                   " points, has " + std::to_string(count));
    std::vector<glm::vec3> points;
    for (size_t k = 0; k < count; ++k) points.push_back(entry.PointAt(key, k));
    return points;
}

// Builds the text for the error message. The empty test leaves the comma off before the first
// name, so models a and b come out as "a", "b".
std::string ModelList() {
    std::string list;
    for (const std::string& model : CarBuilder::Models())
        list += (list.empty() ? "\"" : ", \"") + model + "\"";
    return list;
}

engine::GameObject* SpawnTraffic(engine::Engine& engine, const LevelEntry& entry,
                                 engine::GameObject* parent) {
    const std::vector<glm::vec3> route = Points(entry, "route", 2);
    const float speed = entry.NumberOr("speed", 9.0f);
    if (speed <= 0.0f) entry.Fail("\"speed\" must be above 0");
    const size_t cars = entry.Count("cars");
    if (cars == 0) entry.Fail("\"cars\" needs at least one car");
    // Read every car first, so that a bad entry builds nothing.
    std::vector<std::pair<int, std::string>> wanted;
    for (size_t k = 0; k < cars; ++k) {
        const LevelEntry car = entry.Element("cars", k);
        const int spawnIndex = car.IntOr("spawnIndex", 0);
        // With 4 route points the highest index allowed is 2, which leaves point 3 ahead. Points()
        // has already required 2 points, so this is never below 0.
        const int last = static_cast<int>(route.size()) - 2;  // it must have a waypoint ahead
        if (spawnIndex < 0 || spawnIndex > last)
            car.Fail("\"spawnIndex\" " + std::to_string(spawnIndex) + " is not in 0.." +
                     std::to_string(last));
        const std::string model = car.StringOr("model", "taxi");
        if (!CarBuilder::IsModel(model))
            car.Fail("\"model\" \"" + model + "\" is none of " + ModelList());
        wanted.emplace_back(spawnIndex, model);
    }
    engine::GameObject* root = engine.CreateGameObject("Traffic", parent);
    // The route object is built once and before the cars, because each car is given the same path.
    engine::GameObject* path = CarBuilder::BuildRoute(engine, "Route", route, root);
    for (const auto& [spawnIndex, model] : wanted)
        CarBuilder::Build(engine, model, *path, spawnIndex, root, speed);
    return root;
}

engine::GameObject* SpawnBus(engine::Engine& engine, const LevelEntry& entry,
                             engine::GameObject* parent) {
    // One stop is enough for a bus line, while its route needs two points to have a direction.
    const std::vector<glm::vec3> stops = Points(entry, "stops", 1);
    const std::vector<glm::vec3> route = Points(entry, "route", 2);
    return BusBuilder::Build(engine, stops, route, parent);
}

}  // namespace

void RegisterTrafficComponents() {
    RegisterClass<NavMeshTrafficAI>();
    RegisterClass<SWSWheelRotation>();
    RegisterClass<busparking>();
    RegisterClass<PassengerWalk>();
    RegisterClass<Waypoint>();
    RegisterClass<Camerainsidebus>();
    RegisterClass<AnimatorController>();
    RegisterClass<AnimatorController1>();
    RegisterClass<CubeFollow>();
    RegisterClass<BusStopDwell>();
    RegisterClass<ForceImpact>();
    LevelSpawners::Register("traffic", SpawnTraffic);
    LevelSpawners::Register("bus", SpawnBus);
}
