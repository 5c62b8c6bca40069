/*
 * Turns strikes and spinner collisions into one shared reaction, Hit, which differs just in
 * whether the hero's facing adds a push. The paint colour saved in Start is what Destroy puts back
 * after the delay, so Start must run before the first hit blackens it.
 */
#include "game/gameplay/enemies/ForceImpact.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/hero/GameTags.h"

namespace {

engine::MeshRenderer* Paint(const engine::Ref<engine::GameObject>& mat) {
    return mat ? mat->GetComponent<engine::MeshRenderer>() : nullptr;
}

}  // namespace

void ForceImpact::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("par", par);
    visitor.Field("rigi", rigi);
    visitor.Field("force", force);
    visitor.Field("UpForce", UpForce);
    visitor.Field("mat", mat);
    visitor.Field("character", character);
}

void ForceImpact::Start() {
    character = engine().FindWithTag(GameTags::Player);
    par = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    rigi = gameObject().GetComponent<engine::Rigidbody>();
    // Read once here, not at each hit: a second hit would otherwise save black as the original
    // colour.
    if (engine::MeshRenderer* paint = Paint(mat)) carColor = paint->material.color;
}

void ForceImpact::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& striker = other.gameObject();
    if (!striker.CompareTag(GameTags::Punch) && !striker.CompareTag(GameTags::Kick)) return;
    const double now = engine().time().fixedTime;
    // Both callbacks of one physics step see the same fixed time, so exact equality is enough. The
    // same box in a later step, or a different box in this one, counts as a new hit.
    if (lastStriker_.get() == &other && lastStrikeAt_ == now) return;  // its other collider
    lastStriker_ = &other;
    lastStrikeAt_ = now;
    Hit(true);
}

void ForceImpact::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject().CompareTag(GameTags::Spinner)) Hit(false);
}

void ForceImpact::Hit(bool alongHeroFacing) {
    if (par) par->Play();
    if (engine::MeshRenderer* paint = Paint(mat)) paint->material.color = {0.0f, 0.0f, 0.0f, 1.0f};
    if (!character || !character->activeInHierarchy())  // the hero of another skin took over
        character = engine().FindWithTag(GameTags::Player);
    if (rigi) {
        // The upward push needs no hero; without one a strike still lifts the car.
        rigi->AddForce(glm::vec3(0.0f, 1.0f, 0.0f) * UpForce);
        if (alongHeroFacing && character) rigi->AddForce(character->transform().forward() * force);
    }
    Invoke([this] { Destroy(); }, kOffAfterSeconds);
}

// Deactivates the object rather than deleting it, so the colour is restored for a car switched on
// again.
void ForceImpact::Destroy() {
    gameObject().SetActive(false);
    if (engine::MeshRenderer* paint = Paint(mat)) paint->material.color = carColor;
}
