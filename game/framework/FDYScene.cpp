#include "game/framework/FDYScene.h"

#include "game/framework/UIManager.h"

// By class name: the lucky-bag panels are screens of their own that may not be in the build.
void FDYScene::Start() {
    UIManager::Instance().ShowPanel("FDYPanel");
}
