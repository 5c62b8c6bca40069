#pragma once
// The game's scene chain, in build order:
//   0 "FirstScene"      FirstSceneGate: loads build index 1 (the privacy gate's place)
//   1 "StartScene"      the receiver "ClientIdeMessage", BKMusic, LanguageManager, StartScene
//     "MainScene"       MenuScene (main menu)
//     "LoadScene"       LoadScene (loading screen, then "Level" + tempLevelId)
//     "LoadHomeScene"   LoadHomeScene (loading screen, then "MainScene")
//     "Level1".."Level10"  GameScene with one hero per skin
//
// Call RegisterFrameworkComponents once before layouts load; on a fresh engine
// with tweens, UI and audio installed, UseContentPictures and RegisterGameScenes,
// then load build index 0.
namespace engine {
class Engine;
}

/// Number of hero skins; each level holds one hero object per skin.
inline constexpr int kHeroSkinCount = 6;

/// Makes the framework's component classes (panels, button behaviours, scene
/// scripts, BKMusic, the localisation components and the ad widgets) known to
/// the UI toolkit's component factory by class name.
void RegisterFrameworkComponents();
/// Lets layouts show content pictures ("images/Skyline.png", the loading screen's
/// background): the UI's sprite library decodes them with the renderer's codecs.
void UseContentPictures(engine::Engine& engine);
/// Appends the scenes above to engine.scenes().
void RegisterGameScenes(engine::Engine& engine);
