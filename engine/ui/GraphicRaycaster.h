#pragma once
// GraphicRaycaster: put on a root canvas so that its graphics take pointer
// hits. A canvas without one (a decoration layer) never blocks touches.
#include "engine/core/Component.h"

namespace engine::ui {

class GraphicRaycaster final : public Component {
    ENGINE_COMPONENT(GraphicRaycaster)
};

}  // namespace engine::ui
