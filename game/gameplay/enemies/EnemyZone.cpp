/*
 * Drives a street enemy from the trigger callback instead of a per-frame update, so it acts just
 * while the hero's collider stays inside. Each step measures the distance once, walks, turns, then
 * attacks through the subclass's Close. As that distance is not measured again after the walk, a
 * step that moves the body cannot also attack; the attack comes on a later step.
 */
#include "game/gameplay/enemies/EnemyZone.h"

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/enemies/ActiveHero.h"
#include "game/gameplay/enemies/EnemyScript.h"
#include "game/gameplay/hero/GameTags.h"
#include "game/gameplay/hero/RunPlayerController.h"

namespace {
/// Turns `body` about the vertical to face `target`.
void Face(engine::Transform& body, const glm::vec3& target) {
    // The target is taken at the body's own height so that the enemy stays upright; a hero
    // straight above or below leaves no direction to face, so the turn is skipped.
    const glm::vec3 at = body.position();
    const glm::vec3 level(target.x, at.y, target.z);
    if (glm::length(level - at) > 1e-4f) body.LookAt(level);
}
}  // namespace

void EnemyZone::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("anim", anim);
    visitor.Field("enemy", enemy);
    visitor.Field("distancemin", distancemin);
    visitor.Field("enemyScript", enemyScript);
    visitor.Field("speed", speed);
}

bool EnemyZone::ReceiveMessage(std::string_view method, const std::string&) {
    if (method != "punch") return false;
    punch();
    return true;
}

void EnemyZone::Start() {
    player = ActiveHero(engine());
}

void EnemyZone::punch() {
    if (anim) anim->SetTrigger("Punch");
}

bool EnemyZone::Alive() const {
    return enemyScript && !enemyScript->death;
}

void EnemyZone::OnTriggerStay(engine::Collider& other) {
    if (!other.gameObject().CompareTag(GameTags::Player) || !Alive() || !enemy) return;
    // The hero found on start may have been switched off since; the object now in the zone then
    // takes its place.
    if (!player || !player->activeInHierarchy()) player = &other.gameObject();
    engine::Transform& body = enemy->transform();
    const glm::vec3 hero = player->transform().position();
    distance = glm::distance(body.position(), hero);
    if (anim) anim->SetBool("Run", true);
    RunPlayerController* controller = RunPlayerController::instance.get();
    // With no controller instance the hero counts as airborne, and the enemy stands still.
    const bool grounded = controller && controller->PlayerOnTheGrounded;
    if (distance > distancemin && grounded) {
        if (anim) anim->SetBool("Shoot", false);
        const glm::vec3 at = body.position();
        glm::vec3 toward(hero.x - at.x, 0.0f, hero.z - at.z);
        const float left = glm::length(toward);
        const float stepLength = speed * engine().time().fixedDeltaTime;
        // The step is capped at the distance left: at speed 10 and a 0.02 s step it is 0.2 m, but
        // with 0.05 m left it moves 0.05 m.
        if (left > 1e-4f) body.SetPosition(at + toward / left * std::min(stepLength, left));
    }
    Face(body, hero);
    if (distance < distancemin && Alive()) {
        if (anim) anim->SetBool("Run", false);
        Face(body, hero);
        Close();
    }
}
