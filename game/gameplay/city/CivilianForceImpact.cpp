/*
 * Turns hits into a knockdown. Both physics callbacks only filter by tag and end in KnockDown,
 * which takes the pedestrian over from CivilianScript and times its switch-off. Start looks up the
 * body and the hero that KnockDown needs for the push.
 */
#include "game/gameplay/city/CivilianForceImpact.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/city/CivilianScript.h"
#include "game/gameplay/hero/GameTags.h"

void CivilianForceImpact::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("rigi", rigi);
    visitor.Field("force", force);
    visitor.Field("target", target);
    visitor.Field("anim", anim);
}

void CivilianForceImpact::Start() {
    rigi = gameObject().GetComponent<engine::Rigidbody>();
    target = engine().FindWithTag(GameTags::Player);
}

void CivilianForceImpact::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& object = other.gameObject();
    if (object.CompareTag(GameTags::HPunch) || object.CompareTag(GameTags::HKick)) KnockDown();
}

void CivilianForceImpact::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject().CompareTag(GameTags::Spinner)) KnockDown();
}

void CivilianForceImpact::KnockDown() {
    knocked_ = true;
    // Each part is optional: without an animator the fall is not shown, but the push and the
    // switch-off still follow.
    if (engine::Animator* animator = anim.get()) animator->SetBool("Fall", true);
    if (auto* walk = gameObject().GetComponent<CivilianScript>()) walk->SetEnabled(false);
    // The hero of the level may have woken after this pedestrian started.
    if (!target || !target->activeInHierarchy()) target = engine().FindWithTag(GameTags::Player);
    if (engine::Rigidbody* body = rigi.get(); body && target) {
        // Released before the force is added, because a kinematic body does not respond to forces.
        body->isKinematic = false;
        body->AddForce(target->transform().forward() * force);
    }
    Invoke([this] { gameObject().SetActive(false); }, kGoneAfter);
}
