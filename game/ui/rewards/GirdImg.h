#pragma once
// GirdImg: the prize picture of one nine-grid box; it grows from nothing to full
// size (1 s, real time) when its box is open.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class GirdImg final : public engine::Component {
    ENGINE_COMPONENT(GirdImg)

public:
    int id = 0;     // box id 0..8
    int type = 1;   // 1 coins, 2 brawns
    int state = 0;  // 1 = opened

    /// Takes the prize picture of its type from GirdPanel, starts at scale 0, grows when opened.
    void InitItem();
    /// Grows the picture to scale 1 over 1 s (real time) at the picture's native size.
    void ShowImg();

    void VisitFields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<engine::ui::Image> reward;
};
