/*
 * Gives the shared loading screen a callback that holds the engine, not this script, so it does
 * not depend on the script outliving the bar.
 */
#include "game/framework/LoadHomeScene.h"

#include "engine/core/Engine.h"
#include "game/framework/LoadScene.h"

void LoadHomeScene::Start() {
    engine::Engine* engine = &this->engine();
    StartLoadingScreen(*this, [engine] { engine->LoadScene("MainScene"); });
}
