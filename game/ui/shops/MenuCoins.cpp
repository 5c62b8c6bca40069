/*
 * Redraws the main menu's coin count when GetPanel yields a menu.
 */
#include "game/ui/shops/MenuCoins.h"

#include "game/ui/menus/MainPanel.h"
#include "game/framework/UIManager.h"

void RefreshMenuCoins() {
    if (MainPanel* menu = UIManager::Instance().GetPanel<MainPanel>()) menu->ChangeCoins();
}
