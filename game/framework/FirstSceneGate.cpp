/*
 * Leaves the first scene at once by loading build index 1.
 */
#include "game/framework/FirstSceneGate.h"

#include "engine/core/Engine.h"

void FirstSceneGate::Start() {
    engine().LoadScene(1);
}
