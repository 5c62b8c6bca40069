#pragma once
// The progress bar shared by the start screen and the loading screen: its
// resting look and its animation (game time, so it runs at the time scale the
// scene scripts set, 1).
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

struct LoadingBar {
    engine::Ref<engine::ui::Slider> slider;  // value 0..1
    engine::Ref<engine::ui::Image> bgImg;    // full-screen background
    engine::Ref<engine::ui::Image> fillImg;  // fill graphic of the bar
    engine::Ref<engine::ui::Text> loadText;  // loading caption

    /// Bar at 0 and hidden, background black, fill and caption white with alpha 0.
    void Reset() const;
    /// Shows the bar, fades the caption in (1 s, out-circ) and returns the sequence
    /// that fades the fill in (1 s, out-circ), then moves the bar to 0.6 and to 1.0
    /// in `stepSeconds` each. The sequence belongs to `owner`.
    engine::tween::Sequence Play(engine::Object* owner, float stepSeconds) const;
};

/// A graphic's colour made opaque white or black (its picture shows or is hidden).
void SetWhite(engine::ui::Graphic* graphic);
void SetBlack(engine::ui::Graphic* graphic);
