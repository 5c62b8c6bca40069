#pragma once
// LoadingScreenPanel: what the start screen and the loading screen share — the
// same five fields, in this order, bound by the same names in their layouts.
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/BasePanel.h"

class LoadingScreenPanel : public BasePanel {
public:
    engine::Ref<engine::ui::Slider> slider;  // the loading bar, 0..1
    engine::Ref<engine::ui::Image> bgImg;    // full-screen background
    engine::Ref<engine::ui::Image> fillImg;  // fill graphic of the bar
    engine::Ref<engine::ui::Text> loadText;  // loading caption
    float loadSpeed = 1.0f;                  // seconds of each of the two bar steps

    void VisitFields(engine::FieldVisitor& visitor) override;
};
