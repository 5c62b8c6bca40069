#pragma once
// LoadPanel: the loading screen between the menu and a level. GoMain(action)
// runs the bar (0.5 s real-time wait, 1 s fill fade-in, loadSpeed to 0.6,
// loadSpeed to 1.0) over the layout's own background picture, which the host's
// "CustomizeImg" 2 answer replaces; when the bar is full it runs `action`
// (which loads the next scene) and hides itself, its fade-out playing over the
// new scene.
#include <functional>

#include "engine/core/Routine.h"
#include "game/framework/LoadingScreenPanel.h"
#include "game/host/SpriteRef.h"

class LoadPanel final : public LoadingScreenPanel {
    ENGINE_COMPONENT(LoadPanel)

public:
    /// Activates at once (no fade) with the bar at rest.
    void ShowPanel() override;
    /// Starts the loading screen; `action` (may be empty) runs when the bar is full.
    void GoMain(std::function<void()> action);

protected:
    void Init() override {}

private:
    void OnCustomizeImg(const SpriteRef& sprite);
    engine::Routine BarAnimation(std::function<void()> action);
    void Finish(const std::function<void()>& action);
};
