#pragma once
// LoadHomeScene: the script of "LoadHomeScene" — the steps of LoadScene, but
// the loading screen ends in "MainScene".
#include "engine/core/Component.h"

class LoadHomeScene final : public engine::Component {
    ENGINE_COMPONENT(LoadHomeScene)

protected:
    void Start() override;
};
