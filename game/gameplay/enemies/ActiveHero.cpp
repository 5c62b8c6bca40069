/*
 * Looks for the hero through the game scene first, and falls back to the tag when there is no
 * scene or script.
 */
#include "game/gameplay/enemies/ActiveHero.h"

#include "engine/core/Engine.h"
#include "game/framework/GameScene.h"
#include "game/gameplay/hero/GameTags.h"

engine::GameObject* ActiveHero(engine::Engine& engine) {
    if (GameScene* scene = engine.FindObjectOfType<GameScene>(); scene && scene->playerScript)
        return &scene->playerScript->gameObject();
    return engine.FindWithTag(GameTags::Player);
}
