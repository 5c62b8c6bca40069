#pragma once
// FirstSceneGate: the script of the first scene (build index 0) until the
// privacy gate takes its place: before the scene's first frame it loads the
// start scene (build index 1).
#include "engine/core/Component.h"

class FirstSceneGate final : public engine::Component {
    ENGINE_COMPONENT(FirstSceneGate)

protected:
    void Start() override;
};
