#pragma once
// Collision: what OnCollisionEnter receives about the other side of a contact.
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
    /// The other collider (alive for the whole callback).
    Collider* collider = nullptr;
    /// The other collider's rigid body, or nullptr for a static collider or a character.
    Rigidbody* rigidbody = nullptr;
    /// World point where the two touch.
    glm::vec3 point{0.0f};
    /// Unit normal at the contact, pointing from the other collider towards this one.
    glm::vec3 normal{0.0f};
    /// The other side's velocity minus this side's at the contact, m/s (its length is how hard).
    glm::vec3 relativeVelocity{0.0f};

    /// The other side's object: its rigid body's object if it has one, else the collider's.
    GameObject& gameObject() const;
    Transform& transform() const;
};

}  // namespace engine
