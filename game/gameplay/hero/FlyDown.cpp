/*
 * Lowers the hero while the control is held, using a fresh ground test each frame to decide
 * whether it may still sink.
 */
#include "game/gameplay/hero/FlyDown.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/framework/GameScene.h"
#include "game/gameplay/hero/GameTags.h"

void FlyDown::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("buttonpressed", buttonpressed);
    visitor.Field("downSpeed", downSpeed);
    visitor.Field("rayheight", rayheight);
    visitor.Field("groundCheck", groundCheck);
}

void FlyDown::Start() {
    if (GameScene* scene = engine().FindObjectOfType<GameScene>(); scene && scene->playerScript)
        tron = &scene->playerScript->gameObject();
}

void FlyDown::Update() {
    if (!tron) return;
    engine::Transform& hero = tron->transform();
    grounded = false;
    engine::RaycastHit hit;
    // Only the hit the ray reports is tested, so another object reported instead of the floor
    // leaves grounded false.
    if (engine::Physics::Raycast(hero.position(), {0.0f, -1.0f, 0.0f}, hit, rayheight) &&
        hit.collider->gameObject().CompareTag(GameTags::Floor))
        grounded = true;
    // The height is checked before the step, which can therefore overshoot: from -39, 0.02 s at
    // speed 100 ends at -41.
    if (buttonpressed && hero.localPosition.y > -40.0f && !grounded)
        hero.localPosition.y -= downSpeed * engine().time().deltaTime;
}
