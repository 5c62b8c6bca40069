#pragma once
// Developer keys of the desktop edition:
//   F2  the panel gallery: shows the next panel class by name (hides the previous one)
//   F3  debug drawing of colliders and navigation paths, on and off
//   F6  the host starts a lucky-bag game now
//   F7  the host sends a sample native ad and a sample icon ad
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
namespace platform {
class Platform;
}
}  // namespace engine

namespace app {

/// Every panel class of the game, in the gallery's order.
const std::vector<std::string>& GalleryPanelClasses();

/// Adds an Input-phase system reading the keys above. `forceOperate` and
/// `sampleAds` may be empty.
void InstallDeveloperKeys(engine::Engine& engine, engine::platform::Platform& platform,
                          std::function<void()> forceOperate,
                          std::function<void()> sampleAds = nullptr);

}  // namespace app
