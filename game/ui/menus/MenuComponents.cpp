/*
 * Registers the menu panel classes with the UI component factory, so that layouts naming them can
 * be built. Registration has to be finished before such a layout loads.
 */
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

// A new menu panel needs both its include above and a line here. Register takes the class itself
// as its template argument, so a renamed class fails to compile here until the line is changed
// too.
void RegisterMenuComponents() {
    engine::ui::ComponentFactory::Register<MainPanel>();
    engine::ui::ComponentFactory::Register<LevelPanel>();
    engine::ui::ComponentFactory::Register<UnlockPanel>();
    engine::ui::ComponentFactory::Register<WinPanel>();
    engine::ui::ComponentFactory::Register<LostPanel>();
    engine::ui::ComponentFactory::Register<PausePanel>();
    engine::ui::ComponentFactory::Register<SettingPanel>();
    engine::ui::ComponentFactory::Register<ExitPanel>();
    engine::ui::ComponentFactory::Register<LogoutPanel>();
    engine::ui::ComponentFactory::Register<SidebarPanel>();
}
