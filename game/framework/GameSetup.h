#pragma once
// Puts the game into an engine run set up by engine::InstallEngine: the host
// bridge, the templates the receiver creates, every component class, and the
// scene chain, then loads the first scene. Hosts answer through engine.SendMessage("ClientIdeMessage", …).
#include <memory>

class Host;
namespace engine {
class Engine;
}

void InstallGame(engine::Engine& engine, std::shared_ptr<Host> host);

/// The game's name in storage: its folder under $XDG_DATA_HOME on the desktop,
/// the prefix of its browser storage keys on the web.
inline constexpr const char* kGameStorageName = "brawncity";
