#pragma once
// StartPanel: the start screen — a dark splash with the title and a progress
// bar; when the bar is full the game moves on to "MainScene".
//
// Timeline (loadSpeed 1): the bar starts when the host answers "CustomizeImg" 1
// or 1 s after the request, whichever comes first (the start screen never waits
// for a silent host); then 0.5 s (real time) + 1 s fill fade-in + loadSpeed to
// 0.6 + loadSpeed to 1.0 = 3.5 s after a prompt answer. A later answer still
// switches the background: the picture on white, or black without one.
#include "engine/core/Routine.h"
#include "game/framework/LoadingScreenPanel.h"
#include "game/host/SpriteRef.h"

class StartPanel final : public LoadingScreenPanel {
    ENGINE_COMPONENT(StartPanel)

public:
    /// Activates at once (no fade) and reaches the home placement.
    void ShowPanel() override;
    /// Leaves the start screen for "MainScene".
    void GoMain();

    /// True once the bar animation has begun.
    bool barStarted() const { return barStarted_; }

protected:
    void Init() override;

private:
    void OnCustomizeImg(const SpriteRef& sprite);
    void StartBar();
    engine::Routine StartBarWithoutAnswer();
    engine::Routine BarAnimation();

    bool barStarted_ = false;
};
