#pragma once
// StartScene: the start scene's script. Before the scene's first frame: time
// scale 1, the music "Sounds/BGM", and the start screen (StartPanel).
#include "engine/core/Component.h"

class StartScene final : public engine::Component {
    ENGINE_COMPONENT(StartScene)

protected:
    void Start() override;
};
