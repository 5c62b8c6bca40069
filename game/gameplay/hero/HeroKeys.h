#pragma once
// HeroKeys: the desktop keyboard beside the touch HUD. Each key does what its
// HUD button does on pointer-down (and, for the held flight keys, on release):
//   J punch   K kick   L throw   U special attack   Space jump
//   F fly (only while the fly button shows)   R rise / Q sink while held
//   Esc pause
// W A S D and the arrow keys drive the two joysticks themselves.
#include "engine/core/Component.h"

class HeroKeys final : public engine::Component {
    ENGINE_COMPONENT(HeroKeys)

protected:
    void Update() override;
};
