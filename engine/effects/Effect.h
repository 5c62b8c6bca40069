#pragma once
// Effect: the base of the special-attack effects (RayEffect, MovingEffect,
// ModelSwapEffect). An effect lives on a scene object that is switched on to
// play it:
//  - on switch-on it plays the particle systems of its object and of its
//    active children (from the start) and forgets earlier hits;
//  - with `deactivateAfter` > 0 it switches its own object off that many
//    seconds of scaled game time later (a beam that lasts 1.5 s);
//  - each kind reports what it hits through OnEffectHit, after it has handled
//    the hit itself. A game derives from a kind and overrides OnEffectHit to
//    add its own rule (for example, kill the enemy that was hit):
//
//      class KillingBeam : public engine::RayEffect {
//          ENGINE_COMPONENT(KillingBeam)
//      protected:
//          void OnEffectHit(engine::Collider& other, const glm::vec3& point) override;
//      };
//
// What can be hit: colliders on the layers of `hitMask`; trigger colliders only
// with `hitTriggers` (detection zones are triggers); never a collider of the
// effect's own root hierarchy (the hero that carries the effect).
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Tags.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;

/// One hit an effect reported.
struct EffectHit {
    Ref<Collider> collider;  ///< gone once the collider is destroyed
    glm::vec3 point{0.0f};   ///< world point of the hit
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

class Effect : public Component {
public:
    /// Seconds of scaled game time after each switch-on until the effect switches
    /// its object off; 0 = it stays on until someone else switches it off.
    float deactivateAfter = 0.0f;
    /// Layers that can be hit (default: all but "Ignore Raycast").
    LayerMask hitMask = kDefaultRaycastLayers;
    /// Trigger colliders count as hits too (usually false).
    bool hitTriggers = false;

    /// Hits reported since the last switch-on.
    int hitCount() const { return state_.hitCount; }
    /// The last hit reported since the last switch-on.
    const std::optional<EffectHit>& lastHit() const { return state_.lastHit; }
    /// Seconds of scaled game time since the last switch-on.
    float activeTime() const { return state_.activeTime; }

    void VisitFields(FieldVisitor& v) override;

protected:
    /// Called after the effect has handled a hit on `other` at world `point`.
    /// The place where a game adds its rules; the base does nothing.
    virtual void OnEffectHit(Collider& /*other*/, const glm::vec3& /*point*/) {}

    /// Whether `other` may be hit (layer, trigger flag, not part of the own hierarchy).
    bool CanHit(const Collider& other) const;
    /// The first ray hit that CanHit accepts, within `distance` metres.
    std::optional<RaycastHit> CastAhead(const glm::vec3& origin, const glm::vec3& direction,
                                        float distance) const;
    /// Records the hit and calls OnEffectHit.
    void ReportHit(Collider& other, const glm::vec3& point, const glm::vec3& normal);
    /// Plays, from the start, the particle systems of `object` and of its active children.
    static void PlayParticles(GameObject& object);

    /// Derived kinds call these first when they override them.
    void OnEnable() override;
    void Update() override;

private:
    struct State {
        float activeTime = 0.0f;
        int hitCount = 0;
        std::optional<EffectHit> lastHit;
    };
    State state_;
};

}  // namespace engine
