#pragma once
// The shops redraw the main menu's coin display after they spend coins.

/// MainPanel's ChangeCoins (the menu is created hidden when absent).
void RefreshMenuCoins();
