/*
 * Swaps one object for another on the first accepted contact. The trigger and collision callbacks
 * both end in Swap, and swapped_ blocks later contacts until OnEnable clears it and restores the
 * starting look.
 */
#include "engine/effects/ModelSwapEffect.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace engine {

void ModelSwapEffect::VisitFields(FieldVisitor& v) {
    Effect::VisitFields(v);
    v.Field("model", model);
    v.Field("replacement", replacement);
}

void ModelSwapEffect::OnEnable() {
    swapped_ = false;
    if (model) model->SetActive(true);
    if (replacement) replacement->SetActive(false);
    Effect::OnEnable();
}

void ModelSwapEffect::OnTriggerEnter(Collider& other) {
    if (!swapped_ && CanHit(other))
        Swap(other, transform().position(), glm::vec3(0.0f, 1.0f, 0.0f));
}

void ModelSwapEffect::OnCollisionEnter(const Collision& collision) {
    if (!swapped_ && CanHit(*collision.collider))
        Swap(*collision.collider, collision.point, collision.normal);
}

void ModelSwapEffect::Swap(Collider& other, const glm::vec3& point, const glm::vec3& normal) {
    // Set before any object is switched or the hit is reported, so a contact arriving during those
    // calls cannot swap a second time.
    swapped_ = true;
    if (model) model->SetActive(false);
    if (replacement) {
        replacement->SetActive(true);
        PlayParticles(*replacement);
    }
    ReportHit(other, point, normal);
}

}  // namespace engine
