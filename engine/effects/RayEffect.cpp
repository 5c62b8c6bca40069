/*
 * Keeps a beam along the object's forward axis, cut short at what it hits. Each FixedUpdate casts
 * again and stores target and length in ray_; LateUpdate draws the line from that length and the
 * current transform.
 */
#include "engine/effects/RayEffect.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"

namespace engine {

glm::vec3 RayEffect::endPoint() const {
    return transform().position() + transform().forward() * ray_.length;
}

void RayEffect::VisitFields(FieldVisitor& v) {
    Effect::VisitFields(v);
    v.Field("distance", distance);
    v.Field("impact", impact);
}

void RayEffect::OnEnable() {
    if (impact) impact->SetActive(false);
    ray_ = RayState{};
    ray_.length = distance;
    Effect::OnEnable();
}

void RayEffect::OnDisable() {
    ray_.target = nullptr;
    if (impact) impact->SetActive(false);
}

void RayEffect::FixedUpdate() {
    const glm::vec3 origin = transform().position();
    const auto hit = CastAhead(origin, transform().forward(), distance);
    if (!hit) {
        ray_.target = nullptr;
        ray_.length = distance;
        if (impact) impact->SetActive(false);
        return;
    }
    // Compared before the target is overwritten, so staying on one collider reports a single hit;
    // a miss clears the target, and meeting the same collider again then reports anew.
    const bool newTarget = ray_.target.get() != hit->collider;
    ray_.target = Ref<Collider>(hit->collider);
    ray_.length = hit->distance;
    if (impact) {
        impact->transform().SetPosition(hit->point);
        // Particles start only when the impact goes from off to on; otherwise it just follows the
        // hit point.
        if (!impact->activeSelf()) {
            impact->SetActive(true);
            PlayParticles(*impact);
        }
    }
    if (newTarget) ReportHit(*hit->collider, hit->point, hit->normal);
}

void RayEffect::LateUpdate() {
    auto* line = gameObject().GetComponent<LineRenderer>();
    if (!line) return;
    line->useWorldSpace = true;
    line->SetPositionCount(2);
    line->SetPosition(0, transform().position());
    line->SetPosition(1, endPoint());
}

}  // namespace engine
