/*
 * Runs the fighter's health, strikes and jump from physics callbacks, clip events arriving by name
 * through ReceiveMessage, and direct calls to Punch, Kick and Jump. Those direct calls only set
 * the animator going; the clip events then open the hit boxes or apply the push. Enemy strikes
 * pass the contact filter and a tag check before they take health. Ground contacts and two delayed
 * calls share grounded and readytoLand, which decide whether touching down ends the jump pose.
 */
#include "game/gameplay/enemies/HumanScript.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/hero/GameTags.h"

const engine::MethodTable<HumanScript>& HumanScript::Methods() {
    static const engine::MethodTable<HumanScript> table = {
        {"Force", &HumanScript::Force},
        {"CollisionOn", &HumanScript::CollisionOn},
        {"CollisionOff", &HumanScript::CollisionOff},
        {"CollisionOnK", &HumanScript::CollisionOnK},
        {"CollisionOffK", &HumanScript::CollisionOffK},
        {"landReady", &HumanScript::landReady},
        {"landReadyN", &HumanScript::landReadyN},
    };
    return table;
}

bool HumanScript::ReceiveMessage(std::string_view method, const std::string& argument) {
    return Methods().Call(*this, method, argument);
}

void HumanScript::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("rigi", rigi);
    visitor.Field("jumpSpeed", jumpSpeed);
    visitor.Field("anim", anim);
    visitor.Field("startingHealth", startingHealth);
    visitor.Field("healthSlider", healthSlider);
    visitor.Field("amount", amount);
    visitor.Field("youLose", youLose);
    visitor.Field("Controls", Controls);
    visitor.Field("par1", par1);
    visitor.Field("par2", par2);
    visitor.Field("par3", par3);
    visitor.Field("punch", punch);
    visitor.Field("kick", kick);
}

void HumanScript::Awake() {
    currentHealth = startingHealth;
    FindParts();  // hits may come before the first frame
}

void HumanScript::Start() {
    FindParts();
}

// Runs from both Awake and Start; references already set are kept.
void HumanScript::FindParts() {
    if (!rigi) rigi = gameObject().GetComponent<engine::Rigidbody>();
    if (!anim) anim = gameObject().GetComponentInChildren<engine::Animator>();
}

void HumanScript::OnDisable() {
    // A leftover contact would make a box that strikes after re-enabling look like one already
    // touching, and that hit would not count.
    contacts_.Clear();
    CloseStrikes();
}

void HumanScript::LateUpdate() {
    punchWindow_.Follow(punch.get(), anim.get());
    kickWindow_.Follow(kick.get(), anim.get());
}

void HumanScript::Punch() {
    if (anim) anim->Play("Attack");
}

void HumanScript::Kick() {
    if (anim) anim->Play("Kick");
}

void HumanScript::Jump() {
    if (anim) anim->SetBool("Jump", true);
}

void HumanScript::Force() {
    if (rigi) rigi->AddForce(glm::vec3(0.0f, 1.0f, 0.0f) * jumpSpeed);
    // Cleared without waiting for OnCollisionExit; a contact step before lift-off sets it again.
    grounded = false;
}

void HumanScript::CollisionOn() {
    // Health is the test for being alive here, as the script keeps no separate death flag.
    if (currentHealth > 0) punchWindow_.Open(punch.get(), anim.get());
}
void HumanScript::CollisionOff() {
    punchWindow_.Close(punch.get());
}
void HumanScript::CollisionOnK() {
    if (currentHealth > 0) kickWindow_.Open(kick.get(), anim.get());
}
void HumanScript::CollisionOffK() {
    kickWindow_.Close(kick.get());
}

void HumanScript::CloseStrikes() {
    punchWindow_.Close(punch.get());
    kickWindow_.Close(kick.get());
}

void HumanScript::landReady() {
    // Scheduled half a second after leaving the ground: a hop that came down
    // sooner is not armed, so its landing keeps the jump pose.
    if (!grounded) readytoLand = true;
}

void HumanScript::landReadyN() {
    readytoLand = false;
}

// ---- Damage -------------------------------------------------------------------------

void HumanScript::OnTriggerEnter(engine::Collider& other) {
    if (!contacts_.Enter(other)) return;  // the same box reaching another of its colliders
    const engine::GameObject& box = other.gameObject();
    if (!box.CompareTag(GameTags::EPunch) && !box.CompareTag(GameTags::EKick)) return;
    CloseStrikes();  // the hit reaction cuts a strike short, before its closing event
    if (anim) anim->Play("Hitimpact");
    // With the defaults, 100 health and 5 per strike, the twentieth strike reaches 0 and enters
    // the death branch. Health is not clamped, so further strikes take it below 0 and run that
    // branch again.
    currentHealth -= amount;
    if (healthSlider) healthSlider->SetValue(static_cast<float>(currentHealth));
    if (currentHealth <= 0) {
        if (anim) anim->SetBool("Death", true);
        if (Controls) Controls->SetActive(false);
        if (youLose) youLose->SetActive(true);
    }
}

void HumanScript::OnTriggerExit(engine::Collider& other) {
    contacts_.Exit(other);
}

// ---- Ground -------------------------------------------------------------------------

bool HumanScript::OnGround(const engine::Collision& collision) {
    return collision.collider && collision.collider->gameObject().layer == kGroundLayer;
}

void HumanScript::Touching() {
    grounded = true;
    // Each contact step queues its own disarm. If the last contact is at 2.00 s and the exit at
    // 2.02 s, the last disarm is due at 2.50 s and the arming at 2.52 s, so the arming is not
    // undone. Both delays must stay equal, or the arming longer, for this order to hold.
    Invoke([this] { landReadyN(); }, 0.5f);
    if (!readytoLand) return;
    if (anim) anim->SetBool("Jump", false);
    for (const auto* dust : {&par1, &par2, &par3})
        if (*dust) (*dust)->Play();
}

void HumanScript::OnCollisionEnter(const engine::Collision& collision) {
    if (OnGround(collision)) Touching();
}

void HumanScript::OnCollisionStay(const engine::Collision& collision) {
    // Staying counts as well as entering, so grounded comes back on the next step after Force, or
    // after leaving one ground collider while still standing on another.
    if (OnGround(collision)) Touching();
}

void HumanScript::OnCollisionExit(const engine::Collision& collision) {
    if (!OnGround(collision)) return;
    grounded = false;
    Invoke([this] { landReady(); }, 0.5f);
}
