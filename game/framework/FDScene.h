#pragma once
// FDScene: the script of the lucky-bag scene; shows FDPanel before the scene's first frame.
#include "engine/core/Component.h"

class FDScene final : public engine::Component {
    ENGINE_COMPONENT(FDScene)

protected:
    void Start() override;
};
