#pragma once
// PhysicsCallbacks: what a component implements to hear about its object's
// contacts and trigger overlaps. A component that wants them derives from it
// beside Component:
//
//   class Spinner : public engine::Component, public engine::PhysicsCallbacks {
//       ENGINE_COMPONENT(Spinner)
//       void OnTriggerEnter(engine::Collider& other) override;
//   };
//
// PhysicsWorld calls them in the fixed step, after the physics step, on every
// component of the collider's object (and of its rigid body's object).
namespace engine {

class Collider;
struct Collision;

class PhysicsCallbacks {
public:
    virtual ~PhysicsCallbacks() = default;

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

}  // namespace engine
