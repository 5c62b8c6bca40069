#pragma once
// CarBuilder: the cars of the city's traffic.
//
// A car is a "Traffic"-tagged object with a light rigid body (strikes fling
// it), a solid body box, a trigger reaching 2.5 m ahead of its nose (what
// stops it: the hero, or a queue behind a held car), a navigation agent that
// keeps to the "Road" area when the level's grid has one, a NavMeshTrafficAI
// driving the route, a ForceImpact, the model's pieces and four turning wheels.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

struct DrivingBody {
    glm::vec3 size{1.84f, 1.3f, 4.2f};  ///< solid box, metres (bottom on the ground)
    float reachAhead = 2.5f;            ///< metres of trigger ahead of the nose
    float speed = 9.0f;                 ///< metres per second
    float acceleration = 6.0f;          ///< metres per second squared
    float mass = 0.25f;                 ///< kg: light, so that strikes fling it
    float agentRadius = 1.3f;           ///< metres, for keeping apart from other agents
};

class CarBuilder {
public:
    /// Model names a level may ask for, and the file each stands for.
    static const std::vector<std::string>& Models();
    static bool IsModel(const std::string& model);

    /// A route holder at the scene root (or under `parent`): one child per point, in order.
    static engine::GameObject* BuildRoute(engine::Engine& engine, const std::string& name,
                                          const std::vector<glm::vec3>& points,
                                          engine::GameObject* parent);

    /// A car of `model` (see Models) that starts at waypoint `spawnIndex` of `route`.
    static engine::GameObject* Build(engine::Engine& engine, const std::string& model,
                                     engine::GameObject& route, int spawnIndex,
                                     engine::GameObject* parent, float speed = 9.0f);

    /// What a car and the bus share: tag, body, colliders, agent and route driver.
    static void AddDrivingBody(engine::Engine& engine, engine::GameObject& vehicle,
                               const DrivingBody& body, engine::GameObject& route, int spawnIndex);
};
