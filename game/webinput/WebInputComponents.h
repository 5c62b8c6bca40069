#pragma once
// Makes the web-input component classes (the page's touch feed, the web
// joysticks, the game buttons) known to the UI toolkit's component factory by
// class name, so layouts can use them. Call once before layouts load.
void RegisterWebInputComponents();

namespace engine {
class GameObject;
}

/// Puts the page's touch feed (ZorWebGLTouchInputOverride) on the object named
/// "EventSystem" below `canvas` that carries the UI's input module; nothing
/// when there is none. Inert outside a web page. While another screen's feed
/// is the registered one (one feed at a time), the new one removes itself and
/// this canvas gets its feed after the first scene load that leaves no feed
/// registered (the privacy screen's scene goes, the panels' canvas stays).
void AddWebTouchFeed(engine::GameObject& canvas);
