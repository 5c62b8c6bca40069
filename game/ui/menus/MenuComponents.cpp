#include "game/ui/menus/MenuComponents.h"

#include <memory>
#include <string>

#include "engine/ui/ComponentFactory.h"
#include "game/ui/menus/ExitPanel.h"
#include "game/ui/menus/LevelPanel.h"
#include "game/ui/menus/LogoutPanel.h"
#include "game/ui/menus/LostPanel.h"
#include "game/ui/menus/MainPanel.h"
#include "game/ui/menus/PausePanel.h"
#include "game/ui/menus/SettingPanel.h"
#include "game/ui/menus/SidebarPanel.h"
#include "game/ui/menus/UnlockPanel.h"
#include "game/ui/menus/WinPanel.h"

namespace {
template <class T>
void RegisterClass() {
    engine::ui::ComponentFactory::Register(std::string(T().TypeName()),
                                           [] { return std::make_shared<T>(); });
}
}  // namespace

void RegisterMenuComponents() {
    RegisterClass<MainPanel>();
    RegisterClass<LevelPanel>();
    RegisterClass<UnlockPanel>();
    RegisterClass<WinPanel>();
    RegisterClass<LostPanel>();
    RegisterClass<PausePanel>();
    RegisterClass<SettingPanel>();
    RegisterClass<ExitPanel>();
    RegisterClass<LogoutPanel>();
    RegisterClass<SidebarPanel>();
}
