/*
 * Flies an object along a straight world-space line until its first hit. OnEnable restores the
 * launch pose and starts the flight, FixedUpdate casts ahead and then advances, and the contact
 * callbacks end in the same Hit as that cast. During flight, flight_.position decides where the
 * object is, and the transform is written from it.
 */
#include "engine/effects/MovingEffect.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace engine {

void MovingEffect::VisitFields(FieldVisitor& v) {
    Effect::VisitFields(v);
    v.Field("speed", speed);
    v.Field("model", model);
    v.Field("impact", impact);
}

void MovingEffect::Awake() {
    flight_.launchLocalPosition = transform().localPosition;
    flight_.launchLocalRotation = transform().localRotation;
}

void MovingEffect::OnEnable() {
    transform().localPosition = flight_.launchLocalPosition;
    transform().localRotation = flight_.launchLocalRotation;
    // Read only after the local pose is restored, since the world position and forward axis follow
    // from it.
    flight_.position = transform().position();
    flight_.direction = transform().forward();
    flight_.moving = true;
    if (model) model->SetActive(true);
    if (impact) impact->SetActive(false);
    Effect::OnEnable();
}

void MovingEffect::FixedUpdate() {
    if (!flight_.moving) return;
    // At speed 20 and a step of 0.02 s the cast covers 0.4 m, the same distance the projectile is
    // about to fly.
    const float step = speed * engine().time().deltaTime;
    if (const auto hit = CastAhead(flight_.position, flight_.direction, step)) {
        flight_.position = hit->point;
        transform().SetPosition(flight_.position);
        Hit(*hit->collider, hit->point, hit->normal);
        return;
    }
    flight_.position += flight_.direction * step;
    transform().SetPosition(flight_.position);
}

void MovingEffect::LateUpdate() {
    // Undoes any drift a moving parent caused since the last physics step, and holds the object
    // where its flight stopped.
    transform().SetPosition(flight_.position);
}

void MovingEffect::OnTriggerEnter(Collider& other) {
    if (flight_.moving && CanHit(other)) Hit(other, flight_.position, -flight_.direction);
}

void MovingEffect::OnCollisionEnter(const Collision& collision) {
    if (flight_.moving && CanHit(*collision.collider))
        Hit(*collision.collider, collision.point, collision.normal);
}

void MovingEffect::Hit(Collider& other, const glm::vec3& point, const glm::vec3& normal) {
    flight_.moving = false;
    if (model) model->SetActive(false);
    if (impact) {
        impact->transform().SetPosition(point);
        impact->SetActive(true);
        PlayParticles(*impact);
    }
    ReportHit(other, point, normal);
}

}  // namespace engine
