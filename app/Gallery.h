#pragma once
// The developer panel gallery as a command: `brawncity --gallery DIR` (desktop
// window; under Xvfb on a machine without a display) shows every panel class
// of GalleryPanelClasses() whose layout is in the build, one at a time, in
// English and in Chinese, and writes DIR/<Panel>.<en|zh>.png for each, plus
// DIR/gallery.json:
//   {"panels": {"MainPanel": {"en": "MainPanel.en.png", "zh": "MainPanel.zh.png",
//               "problems": []}, ...}, "missing": ["ShopPanel", ...]}
// where "problems" lists what CheckTouchTargetsAndTextSizes found. The game runs
// with a quiet host that answers only the channel and picture requests (the
// channel record of hosts/desktop/config.json, the default pictures), so no
// simulated advertisement covers the panels, and with settings kept in memory
// (the player's progress is not touched).
#include <string>

namespace engine {
class Engine;
class Renderer;
namespace platform {
class Platform;
}
}  // namespace engine

namespace app {

/// Runs the gallery to its end; 0 when every picture was written.
int RunGallery(engine::Engine& engine, engine::platform::Platform& window,
               engine::Renderer& renderer, const std::string& folder);

}  // namespace app
