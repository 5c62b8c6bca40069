#pragma once
// The game's scene chain, in build order:
//   0 "FirstScene"      the receiver "ClientIdeMessage", BKMusic, LanguageManager and the
//                       privacy gate ZoPP (layout "UI/ZoPP"): loads build index 1 once accepted
//   1 "StartScene"      StartScene (and the managers above when the run began here)
//     "ZoPrivacyPolicy" ZoPrivacyPolicy: passes straight on to build index 1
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
