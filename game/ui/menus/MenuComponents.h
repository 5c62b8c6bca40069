#pragma once
// Makes the menu panels (main menu, level list, unlock, win, loss, pause,
// settings, exit, logout, side bar) known to the UI toolkit's component factory
// by class name. Call once before their layouts load.
void RegisterMenuComponents();
