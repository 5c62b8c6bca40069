/*
 * Runs one decision per physics step: count down the waits, choose or keep a target, then either
 * steer or press a button on HumanScript. Each path sets the velocity through Steer before it
 * ends, so a decision to stand also cancels earlier running. Distances are horizontal throughout,
 * which keeps a jump or a height difference from changing the choice. The post recorded in Start
 * anchors both the leash and the walk back.
 */
#include "game/gameplay/enemies/FighterBrain.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/gameplay/hero/GameTags.h"

namespace {
constexpr float kLookInterval = 0.5f;  // seconds between looks round for enemies
constexpr float kAtPost = 1.5f;        // metres: close enough to its post
constexpr float kLeapMin = 4.0f;       // metres: leaps in from this far...
constexpr float kLeapMax = 8.0f;       // ...up to this far

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}
}  // namespace

void FighterBrain::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("fighter", fighter);
    visitor.Field("sightRadius", sightRadius);
    visitor.Field("leashRadius", leashRadius);
    visitor.Field("reach", reach);
    visitor.Field("speed", speed);
    visitor.Field("strikeInterval", strikeInterval);
    visitor.Field("leapInterval", leapInterval);
}

void FighterBrain::Start() {
    if (!fighter) fighter = gameObject().GetComponentInParent<HumanScript>();
    // The leash and the return walk both measure from this point, so it is taken before the first
    // step moves the fighter.
    if (fighter) state_.post = fighter->transform().position();
}

void FighterBrain::OnDisable() {
    if (!fighter || !fighter->rigi) return;
    const glm::vec3 v = fighter->rigi->velocity();
    // With no more steps to steer it, the fighter could slide on at its last running speed; the
    // vertical part is kept so a fall goes on.
    fighter->rigi->SetVelocity({0.0f, v.y, 0.0f});
    if (fighter->anim) fighter->anim->SetBool("Run", false);
}

// An enemy counts as living while a direct child tagged as the marker is switched on; deeper
// descendants are not searched.
bool FighterBrain::Alive(const engine::GameObject& enemy) {
    for (const engine::GameObject* child : enemy.transform().children())
        if (child->CompareTag(GameTags::Surrender) && child->activeSelf()) return true;
    return false;
}

void FighterBrain::ChooseTarget() {
    const glm::vec3 at = fighter->transform().position();
    engine::GameObject* best = nullptr;
    // Starting from the sight radius makes one loop do both range check and nearest search. The
    // comparison is strict: an enemy at exactly 14 m is ignored, and of two equally near the first
    // found stays.
    float bestDistance = sightRadius;
    for (engine::GameObject* enemy : engine().FindGameObjectsWithTag(GameTags::Enemy)) {
        if (!Alive(*enemy)) continue;
        const glm::vec3 there = enemy->transform().position();
        // The leash is measured from the post to the enemy, not to the fighter, so a chase cannot
        // draw it far away by small steps.
        if (glm::length(Flat(there - state_.post)) > leashRadius) continue;
        const float distance = glm::length(Flat(there - at));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = enemy;
        }
    }
    state_.target = best;
}

bool FighterBrain::Busy() const {
    const HumanAnimationStates now = fighter->currentState;
    return now == HumanAnimationStates::Punch || now == HumanAnimationStates::Kick ||
           now == HumanAnimationStates::GotHit;
}

void FighterBrain::Steer(const glm::vec3& point, bool run) {
    engine::Transform& body = fighter->transform();
    const glm::vec3 to = Flat(point - body.position());
    // Yaw from the +Z axis: an offset of (1, 0, 0) gives 90 degrees, (0, 0, 1) gives 0. A zero
    // offset has no direction, so the old facing stays.
    if (to.x != 0.0f || to.z != 0.0f)
        body.SetRotation(glm::angleAxis(std::atan2(to.x, to.z), glm::vec3(0.0f, 1.0f, 0.0f)));
    if (fighter->anim) fighter->anim->SetBool("Run", run);
    if (!fighter->rigi) return;
    // Gravity and jumps own the vertical speed; overwriting it with 0 would stop a leap in
    // mid-air.
    const float vertical = fighter->rigi->velocity().y;
    const glm::vec3 along =
        run && glm::length(to) > 0.0f ? glm::normalize(to) * speed : glm::vec3(0.0f);
    fighter->rigi->SetVelocity({along.x, vertical, along.z});
}

void FighterBrain::FixedUpdate() {
    if (!fighter || fighter->currentHealth <= 0) return;
    const float dt = engine().time().fixedDeltaTime;
    state_.strikeWait -= dt;
    state_.leapWait -= dt;
    state_.lookAgain -= dt;
    // The search goes through all tagged enemies, so it runs at intervals, except that a target's
    // death brings the next choice forward at once.
    if (state_.lookAgain <= 0.0f || (state_.target && !Alive(*state_.target))) {
        state_.lookAgain = kLookInterval;
        ChooseTarget();
    }
    const glm::vec3 at = fighter->transform().position();
    engine::GameObject* enemy = state_.target.get();
    if (!enemy) {
        Steer(state_.post, glm::length(Flat(state_.post - at)) > kAtPost);
        return;
    }
    const glm::vec3 there = enemy->transform().position();
    const float distance = glm::length(Flat(there - at));
    // The waits above keep running during a strike or a hit, so the next press may come as soon as
    // the animation state ends.
    if (Busy()) {
        Steer(there, false);
        return;
    }
    if (distance > reach) {
        Steer(there, true);
        // The leap comes on top of the run set just above, which supplies its forward speed. Both
        // limits are exclusive: at 4 m or 8 m it just runs.
        if (distance > kLeapMin && distance < kLeapMax && state_.leapWait <= 0.0f &&
            fighter->grounded) {
            state_.leapWait = leapInterval;
            fighter->Jump();
        }
        return;
    }
    Steer(there, false);
    if (state_.strikeWait > 0.0f) return;
    state_.strikeWait = strikeInterval;
    // Presses 1 and 2 punch, press 3 kicks, and so on; the count carries over from one target to
    // the next.
    if (++state_.presses % 3 == 0)
        fighter->Kick();
    else
        fighter->Punch();
}
