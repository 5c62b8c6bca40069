#pragma once
// BusBuilder: the bus line of a level — the bus driving its looping route,
// a stop marker ("Target") with a sign at each stop, and the passenger who
// gets off at the first stop.
//
// The bus is a car (CarBuilder::AddDrivingBody) that also carries busparking
// (the stop sequence), BusStopDwell (it waits at each stop), its doors (`door`
// shut, `door1` slid open), the stop board (`panel`), the hazard lights
// (`fade`), a pointer facing the next stop (`otherobj`), a view from inside
// (Camerainsidebus, camera off) and six turning wheels.
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class BusBuilder {
public:
    /// Metres from the lane to the stop's sign on the pavement (to the right of the way).
    static constexpr float kKerbOffset = 6.0f;
    /// Metres from the first stop to where the passenger walks (the pavement).
    static constexpr float kPassengerGoalOffset = 8.0f;

    /// The bus line: returns its root ("BusLine"), which holds the route, the
    /// stops, the passenger's goal and the bus ("Bus"). Needs at least two
    /// route points and one stop.
    static engine::GameObject* Build(engine::Engine& engine, const std::vector<glm::vec3>& stops,
                                     const std::vector<glm::vec3>& route,
                                     engine::GameObject* parent);

    /// The unit vector to the right of the route's way where it passes nearest to `point`.
    static glm::vec3 KerbSide(const std::vector<glm::vec3>& route, glm::vec3 point);
};
