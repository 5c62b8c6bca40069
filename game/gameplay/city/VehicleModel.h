#pragma once
// VehicleModel: the pieces of a vehicle's model (characters/<Name>.glb, made by
// tools/chargen/make_vehicles.py) put on child objects, and its wheels.
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
struct Model;
}  // namespace engine

namespace vehicle {

/// The model "characters/<name>.glb", or null (logged) when it cannot be read.
std::shared_ptr<engine::Model> LoadModel(engine::Engine& engine, const std::string& name);

/// A child of `vehicle` named `piece` drawing the model's mesh of that name
/// (an empty child when the model or the piece is missing).
engine::GameObject* AddPiece(engine::Engine& engine, engine::GameObject& vehicle,
                             const engine::Model* model, std::string_view piece);

/// A turning wheel (characters/Wheel.glb with a SWSWheelRotation) at `position`
/// in the vehicle, `scale` times the car wheel's size.
engine::GameObject* AddWheel(engine::Engine& engine, engine::GameObject& vehicle,
                             const std::string& name, glm::vec3 position, float scale = 1.0f);

/// A sparks burst at `position`, played by ForceImpact.
engine::GameObject* AddSparks(engine::Engine& engine, engine::GameObject& vehicle,
                              glm::vec3 position);

}  // namespace vehicle
