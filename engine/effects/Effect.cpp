/*
 * Runs the life of an effect from switch-on to timed switch-off and decides what it may hit.
 * OnEnable resets the state and restarts the particles, and Update counts the time. CastAhead
 * filters ray hits through CanHit, while ReportHit records whatever it is given without checking
 * it again.
 */
#include "engine/effects/Effect.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void Effect::VisitFields(FieldVisitor& v) {
    v.Field("deactivateAfter", deactivateAfter);
    // The mask passes through an int so the visitor can read or replace it, and is then written
    // back.
    int mask = static_cast<int>(hitMask);  // the bits of the mask, as layouts write them
    v.Field("hitMask", mask);
    hitMask = static_cast<LayerMask>(mask);
    v.Field("hitTriggers", hitTriggers);
}

bool Effect::CanHit(const Collider& other) const {
    if (other.isTrigger && !hitTriggers) return false;
    if ((Tags::MaskOf(other.gameObject().layer) & hitMask) == 0) return false;
    // Testing against the root rather than the effect's own object also spares the carrier and its
    // other parts.
    return !other.gameObject().transform().IsChildOf(*transform().root());
}

std::optional<RaycastHit> Effect::CastAhead(const glm::vec3& origin, const glm::vec3& direction,
                                            float distance) const {
    auto* world = engine().Service<PhysicsWorld>();
    if (!world || distance <= 0.0f) return std::nullopt;
    const auto triggers =
        hitTriggers ? physics::QueryTriggers::Collide : physics::QueryTriggers::Ignore;
    // Asking for all hits lets the search go on past a refused collider, such as the carrier's
    // own, to one behind it.
    for (const RaycastHit& hit : world->RaycastAll(origin, direction, distance, hitMask, triggers))
        if (CanHit(*hit.collider)) return hit;
    return std::nullopt;
}

void Effect::ReportHit(Collider& other, const glm::vec3& point, const glm::vec3& normal) {
    // The state is updated first, so an OnEffectHit override already sees this hit in hitCount and
    // lastHit.
    ++state_.hitCount;
    state_.lastHit = EffectHit{Ref<Collider>(&other), point, normal};
    OnEffectHit(other, point);
}

void Effect::PlayParticles(GameObject& object) {
    for (ParticleSystem* particles : object.GetComponentsInChildren<ParticleSystem>())
        particles->Restart();
}

void Effect::OnEnable() {
    state_ = State{};
    PlayParticles(gameObject());
}

void Effect::Update() {
    state_.activeTime += engine().time().deltaTime;
    if (deactivateAfter > 0.0f && state_.activeTime >= deactivateAfter)
        gameObject().SetActive(false);
}

}  // namespace engine
