/*
 * Casts one ray per shot and uses its result twice, for the damage and for the end of the drawn
 * line. Shots and switch-off can also be called by name through the method table. Light and line
 * are optional, and the ray is cast without them. Shoot on its own leaves both on until
 * DisableEffects is called.
 */
#include "game/gameplay/enemies/GunShoot.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/gameplay/hero/GameTags.h"
#include "game/gameplay/hero/PlayerScript.h"

const engine::MethodTable<GunShoot>& GunShoot::Methods() {
    // Built once, on the first call, and shared by all instances; a method missing here cannot be
    // reached by name.
    static const engine::MethodTable<GunShoot> table = {
        {"FinalShoot", &GunShoot::FinalShoot},
        {"Shoot", &GunShoot::Shoot},
        {"DisableEffects", &GunShoot::DisableEffects},
    };
    return table;
}

bool GunShoot::ReceiveMessage(std::string_view method, const std::string& argument) {
    return Methods().Call(*this, method, argument);
}

void GunShoot::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("damagePerShot", damagePerShot);
    visitor.Field("range", range);
}

void GunShoot::Awake() {
    shootableMask = engine().tags().GetMask({GameTags::HeroLayerName});
    gunLine = gameObject().GetComponent<engine::LineRenderer>();
    gunLight = gameObject().GetComponent<engine::Light>();
}

void GunShoot::FinalShoot() {
    Shoot();
    Invoke([this] { DisableEffects(); }, 0.2f);
}

void GunShoot::Shoot() {
    timer = 0.0f;
    if (gunLight) gunLight->SetEnabled(true);
    shootRayOrigin = transform().position();
    shootRayDirection = transform().forward();
    if (gunLine) {
        gunLine->SetEnabled(true);
        gunLine->SetPosition(0, shootRayOrigin);
    }
    // Cleared first so that the previous shot's collider is not carried into this one.
    shootHit = {};
    // The end for a miss: with range 100 the line runs 100 m along the forward direction.
    glm::vec3 end = shootRayOrigin + shootRayDirection * range;
    if (engine::Physics::Raycast(shootRayOrigin, shootRayDirection, shootHit, range,
                                 shootableMask)) {
        if (shootHit.collider)
            if (auto* hero = shootHit.collider->gameObject().GetComponent<PlayerScript>())
                hero->takeDamage(damagePerShot, shootHit.point);
        // The line stops at whatever the ray met, even if that object has no PlayerScript and took
        // no damage.
        end = shootHit.point;
    }
    if (gunLine) gunLine->SetPosition(1, end);
}

void GunShoot::DisableEffects() {
    if (gunLight) gunLight->SetEnabled(false);
    if (gunLine) gunLine->SetEnabled(false);
}
