/*
 * Raises the hero found in Start for as long as the control is held.
 */
#include "game/gameplay/hero/FlyUpScript.h"

#include "engine/core/Engine.h"
#include "game/framework/GameScene.h"

void FlyUpScript::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("buttonpressed", buttonpressed);
    visitor.Field("upSpeed", upSpeed);
}

void FlyUpScript::Start() {
    if (GameScene* scene = engine().FindObjectOfType<GameScene>(); scene && scene->playerScript)
        tron = &scene->playerScript->gameObject();
}

void FlyUpScript::Update() {
    if (!buttonpressed || !tron) return;
    engine::Transform& hero = tron->transform();
    // Checked before the step, so the limit can be passed: from 74, 0.02 s at speed 100 ends at
    // 76.
    if (hero.localPosition.y < 75.0f) hero.localPosition.y += upSpeed * engine().time().deltaTime;
}
