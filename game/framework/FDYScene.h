#pragma once
// FDYScene: the script of the second lucky-bag scene; shows FDYPanel before the scene's first
// frame.
#include "engine/core/Component.h"

class FDYScene final : public engine::Component {
    ENGINE_COMPONENT(FDYScene)

protected:
    void Start() override;
};
