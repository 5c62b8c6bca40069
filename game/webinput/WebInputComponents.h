#pragma once
// Makes the web-input component classes (the page's touch feed, the web
// joysticks, the game buttons) known to the UI toolkit's component factory by
// class name, so layouts can use them. Call once before layouts load.
void RegisterWebInputComponents();
