/*
 * Runs a street enemy's health, strikes and death. Blows arrive as triggers and spinners as
 * collisions; depending on the tag they kill outright or take health through enemyDie. The deaths
 * share a pattern: close the strike boxes, push the body, set the animator's "Death" bool, drop
 * the minimap marker and switch off Surrender. From then on `death` keeps new strikes from
 * opening. Named messages reach the punch, kick and gun methods through ReceiveMessage.
 */
#include "game/gameplay/enemies/EnemyScript.h"

#include "engine/core/Engine.h"
#include "engine/effects/Minimap.h"
#include "engine/effects/MinimapMarker.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/framework/BKMusic.h"
#include "game/gameplay/enemies/ActiveHero.h"
#include "game/gameplay/enemies/FireBullet.h"
#include "game/gameplay/hero/GameTags.h"

namespace {
// At the slow-motion scale of 0.4 these 2 scaled seconds last 5 real ones.
constexpr float kResetDelay = 2.0f;  // scaled seconds from a death to normal time
constexpr float kSlowMotion = 0.4f;  // the time scale of a spinner kill

void PlaySound(const char* path) {
    // Without a music object the sound is simply skipped.
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound(path);
}
}  // namespace

const engine::MethodTable<EnemyScript>& EnemyScript::Methods() {
    // Built once, on first use. The strings are what senders pass, so they must stay in step with
    // the callers.
    static const engine::MethodTable<EnemyScript> table = {
        {"MagicDeath", &EnemyScript::MagicDeath},
        {"EnemyPunch", &EnemyScript::EnemyPunch},
        {"EnemyPunchOff", &EnemyScript::EnemyPunchOff},
        {"EnemyKick", &EnemyScript::EnemyKick},
        {"EnemyKickOff", &EnemyScript::EnemyKickOff},
        {"Shoot", &EnemyScript::Shoot},
        {"FinalShoot", &EnemyScript::FinalShoot},
        {"DisableEffects", &EnemyScript::DisableEffects},
        {"disable", &EnemyScript::disable},
    };
    return table;
}

bool EnemyScript::ReceiveMessage(std::string_view method, const std::string& argument) {
    return Methods().Call(*this, method, argument);
}

void EnemyScript::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("forceImpact", forceImpact);
    visitor.Field("Punch", Punch);
    visitor.Field("kick", kick);
    visitor.Field("Surrender", Surrender);
    visitor.Field("startingHealth", startingHealth);
    visitor.Field("playerHit", playerHit);
    visitor.Field("gunLight", gunLight);
    visitor.Field("gunParticles", gunParticles);
    visitor.Field("bullet", bullet);
    visitor.Field("bulletShooter", bulletShooter);
    visitor.Field("shootSpeed", shootSpeed);
    visitor.Field("Cube", Cube);
    visitor.Field("hitFlash", hitFlash);
    visitor.Field("bulletLifetime", bulletLifetime);
}

void EnemyScript::Awake() {
    // Copied from the field, so `startingHealth` has to be in place before the enemy wakes.
    EnemyHealth = startingHealth;
}

void EnemyScript::Start() {
    rigi = gameObject().GetComponent<engine::Rigidbody>();
    anim = gameObject().GetComponentInChildren<engine::Animator>();
    character = ActiveHero(engine());
}

// The hero is looked up again when the reference is empty, for instance if there was none at
// Start. Without a hero the push goes backward from the enemy's own facing.
glm::vec3 EnemyScript::HeroForward() {
    if (!character) character = ActiveHero(engine());
    if (character) return character->transform().forward();
    return -transform().forward();
}

void EnemyScript::AddForce(const glm::vec3& force) {
    if (rigi) rigi->AddForce(force);
}

void EnemyScript::Flash() {
    if (hitFlash) hitFlash->Play();
}

// ---- Hits -------------------------------------------------------------------------

void EnemyScript::OnDisable() {
    contacts_.Clear();  // switched off: the boxes touching it now report no exits
    CloseStrikes();
}

void EnemyScript::OnTriggerExit(engine::Collider& other) {
    contacts_.Exit(other);
}

void EnemyScript::OnTriggerEnter(engine::Collider& other) {
    if (!contacts_.Enter(other)) return;  // the same box reaching another of its colliders
    const engine::GameObject& object = other.gameObject();
    if (object.CompareTag(GameTags::Punch)) {
        Flash();
        AddForce(glm::vec3(0.0f, 1.0f, 0.0f) * forceImpact);
        InstantDeath();
    } else if (object.CompareTag(GameTags::Kick)) {
        Flash();
        InstantDeath();
    } else if ((object.CompareTag(GameTags::HPunch) || object.CompareTag(GameTags::HKick)) &&
               !death) {
        Flash();
        // The hit interrupts any strike under way, whose closing event may then not arrive.
        CloseStrikes();
        if (anim) anim->Play("GotHit");
        // May set "Death" on top of the "GotHit" state just started.
        enemyDie(playerHit);
        PlaySound("Sounds/PlayerPunch");
    }
}

void EnemyScript::OnCollisionEnter(const engine::Collision& collision) {
    // After a death further spinners are ignored, so this path does not start slow motion and its
    // reset twice.
    if (!collision.gameObject().CompareTag(GameTags::Spinner) || death) return;
    Flash();
    CloseStrikes();
    AddForce(glm::vec3(0.0f, 1.0f, 0.0f) * forceImpact);
    AddForce(HeroForward() * forceImpact);
    if (anim) anim->SetBool("Death", true);
    if (Surrender) Surrender->SetActive(false);
    PlaySound("Sounds/EnemyDie");
    engine::MinimapMarker::RemoveFrom(gameObject(), die);
    engine().time().timeScale = kSlowMotion;
    if (Cube) Cube->SetActive(false);
    Invoke([this] { disable(); }, kResetDelay);
    death = true;
}

// Kills regardless of remaining health: EnemyHealth is not touched.
void EnemyScript::InstantDeath() {
    AddForce(HeroForward() * forceImpact);
    Fall();
}

void EnemyScript::Fall() {
    CloseStrikes();
    if (anim) anim->SetBool("Death", true);
    death = true;
    engine::MinimapMarker::RemoveFrom(gameObject(), die);
    if (Surrender) Surrender->SetActive(false);
    Invoke([this] { disable(); }, kResetDelay);
}

void EnemyScript::enemyDie(float amount) {
    EnemyHealth -= amount;
    // Health drops even when the enemy is already dead, but the death steps do not run again. With
    // 100 health and blows of 40, first 60 and then 20 remain; the third leaves -20 and the enemy
    // falls.
    if (EnemyHealth > 0.0f || death) return;
    CloseStrikes();
    AddForce(HeroForward() * forceImpact);
    if (anim) anim->SetBool("Death", true);
    PlaySound("Sounds/EnemyDie");
    death = true;
    engine::MinimapMarker::RemoveFrom(gameObject(), die);
    if (Surrender) Surrender->SetActive(false);
    Invoke([this] { disable(); }, kResetDelay);
}

void EnemyScript::MagicDeath() {
    if (death) return;
    Flash();
    CloseStrikes();
    AddForce(glm::vec3(0.0f, 1.0f, 0.0f) * forceImpact);
    AddForce(HeroForward() * forceImpact);
    if (anim) anim->SetBool("Death", true);
    if (Surrender) Surrender->SetActive(false);
    PlaySound("Sounds/PlayerMagic");
    engine::MinimapMarker::RemoveFrom(gameObject(), die);
    death = true;
}

void EnemyScript::disable() {
    // Back to full speed, whatever the scale was; after an ordinary death this changes nothing
    // unless slow motion is on.
    engine().time().timeScale = 1.0f;
}

// ---- Strikes and the gun ------------------------------------------------------------

void EnemyScript::EnemyPunch() {
    // An event arriving after death must not open the box again.
    if (!death) punchWindow_.Open(Punch.get(), anim.get());
}
void EnemyScript::EnemyPunchOff() {
    punchWindow_.Close(Punch.get());
}
void EnemyScript::EnemyKick() {
    if (!death) kickWindow_.Open(kick.get(), anim.get());
}
void EnemyScript::EnemyKickOff() {
    kickWindow_.Close(kick.get());
}

void EnemyScript::CloseStrikes() {
    // Both are closed without asking which strike is running, so callers need not know.
    punchWindow_.Close(Punch.get());
    kickWindow_.Close(kick.get());
}

void EnemyScript::LateUpdate() {
    // Both windows are handed their box and the animator anew each frame.
    punchWindow_.Follow(Punch.get(), anim.get());
    kickWindow_.Follow(kick.get(), anim.get());
}

void EnemyScript::Shoot() {
    // No muzzle particles means no gun: brawlers stop here.
    if (!gunParticles) return;
    FireBullet(engine(), gunParticles, gunLight, bullet, bulletShooter, shootSpeed, bulletLifetime);
    PlaySound("Sounds/Shoot");
    Invoke([this] { DisableEffects(); }, 0.5f);
}

void EnemyScript::FinalShoot() {
    Shoot();
    // Puts the light out sooner, at 0.2 s; the call queued by Shoot still follows at 0.5 s.
    Invoke([this] { DisableEffects(); }, 0.2f);
}

void EnemyScript::DisableEffects() {
    if (gunLight) gunLight->SetEnabled(false);
}
