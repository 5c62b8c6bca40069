/*
 * Maps messages, received by name, to an enemy's punch and gun actions. ReceiveMessage looks the
 * name up in a static table and calls the matching method on this instance. The punch box stays
 * open from EnemyAttack until EnemyAttackOff, so the two have to be sent as a pair.
 */
#include "game/gameplay/enemies/AnimationEvents.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/enemies/FireBullet.h"
#include "game/gameplay/hero/GameTags.h"

const engine::MethodTable<AnimationEvents>& AnimationEvents::Methods() {
    // Built on the first call and shared by all instances. The strings are the message names, so
    // renaming a method must leave them as they are.
    static const engine::MethodTable<AnimationEvents> table = {
        {"EnemyAttack", &AnimationEvents::EnemyAttack},
        {"EnemyAttackOff", &AnimationEvents::EnemyAttackOff},
        {"Shoot", &AnimationEvents::Shoot},
        {"DisableEffects", &AnimationEvents::DisableEffects},
    };
    return table;
}

bool AnimationEvents::ReceiveMessage(std::string_view method, const std::string& argument) {
    return Methods().Call(*this, method, argument);
}

void AnimationEvents::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("Punch", Punch);
    visitor.Field("Kick", Kick);
    visitor.Field("gunParticles", gunParticles);
    visitor.Field("gunLight", gunLight);
    visitor.Field("bullet", bullet);
    visitor.Field("bulletShooter", bulletShooter);
    visitor.Field("shootSpeed", shootSpeed);
    visitor.Field("bulletLifetime", bulletLifetime);
}

void AnimationEvents::Start() {
    if (engine::GameObject* parent = transform().parent())
        rigi = parent->GetComponent<engine::Rigidbody>();
}

void AnimationEvents::SetPunch(bool enabled) {
    if (!Punch) return;
    // Switches each collider on the object and leaves the object itself active.
    for (engine::Collider* collider : Punch->GetComponents<engine::Collider>())
        collider->SetEnabled(enabled);
}

void AnimationEvents::EnemyAttack() {
    SetPunch(true);
}

void AnimationEvents::EnemyAttackOff() {
    SetPunch(false);
}

void AnimationEvents::Shoot() {
    FireBullet(engine(), gunParticles, gunLight, bullet, bulletShooter, shootSpeed, bulletLifetime);
    // Puts the flash out half a second after the shot, without needing a DisableEffects message.
    Invoke([this] { DisableEffects(); }, 0.5f);
}

void AnimationEvents::DisableEffects() {
    if (gunLight) gunLight->SetEnabled(false);
}

void AnimationEvents::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(GameTags::HPunch)) engine::Log::Info("Player hit");
}
