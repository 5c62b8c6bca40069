#pragma once
// LoadScene: the script of "LoadScene". Before the scene's first frame: time
// scale 1; hides the panels of the scene being left (WinPanel, LostPanel,
// PausePanel, LevelPanel, MainPanel, GamePanel, each if present); shows the
// loading screen, which then loads "Level" + BrawnManager's tempLevelId.
#include <functional>

#include "engine/core/Component.h"

class LoadScene final : public engine::Component {
    ENGINE_COMPONENT(LoadScene)

protected:
    void Start() override;
};

/// The first steps of both loading scenes: time scale 1, the panels of the
/// scene being left hidden in their fixed order, and the loading screen shown
/// with `action` for its end.
void StartLoadingScreen(engine::Component& script, std::function<void()> action);
