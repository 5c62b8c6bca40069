// The level scene as the game builds it from its file: heroes at the spawn,
// the HUD's countdown, the intro box, the minimap clear of the HUD's controls,
// the census of the file's enemies; a file that cannot be built leaves nothing
// and sends the player home with a notice; the hero's death under the win panel.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "MissionWorld.h"
#include "engine/effects/Minimap.h"
#include "engine/effects/MinimapMarker.h"
#include "game/gameplay/hero/PlayerScript.h"
#include "game/gameplay/missions/GameManager.h"
#include "game/gameplay/missions/UITextTypeWriter.h"
#include "game/host/ADCanvasIconInfo.h"

namespace {

class LevelScene : public MissionWorld {
public:
    // The scenes must be registered before LoadScene can find them by name, so each fresh world
    // does it when it is made.
    LevelScene() { RegisterGameScenes(engine); }
    void TestBody() override {}  // also a fresh world per table case
    void Load(const std::string& scene) {
        engine.LoadScene(scene);
        // Enough frames for the scene to be built and the census to run. Two of them count on the
        // clock, which is why the time checks subtract two frames.
        Frames(3);
    }
    // The first object tagged Player, or nullptr if there is none; callers must check before using
    // it.
    engine::GameObject* ActiveHero() {
        for (engine::GameObject* hero : engine.FindGameObjectsWithTag("Player")) return hero;
        return nullptr;
    }
};

TEST_F(LevelScene, LevelOneFromItsFile) {
    Load("Level1");
    ASSERT_EQ(engine.activeSceneName(), "Level1");
    auto* manager = engine.FindObjectOfType<GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->time, 180.0f - 2 * static_cast<float>(kFrame))
        << "two frames since the scene was built";
    auto* hud = dynamic_cast<GamePanel*>(UIManager::Instance().FindPanel("GamePanel"));
    ASSERT_NE(hud, nullptr);
    // Just under 180 s are left, and the clock drops the fraction: 2 minutes and 59 seconds, not
    // 3:00.
    EXPECT_EQ(hud->timeText->text, "2:59");
    EXPECT_NE(engine.FindObjectOfType<UITextTypeWriter>(), nullptr) << "level 1 has the intro";
    EXPECT_NE(engine.FindObjectOfType<ADCanvasIconInfo>(), nullptr)
        << "the host's icon ads reach levels";
    engine::GameObject* hero = ActiveHero();
    ASSERT_NE(hero, nullptr);
    // Distance on the ground plane only; the hero's height does not matter here.
    EXPECT_NEAR(
        glm::length(glm::vec2(hero->transform().position().x, hero->transform().position().z)),
        0.0f, 0.5f);
    EXPECT_EQ(manager->enemyCount, 4) << "four brawlers near the spawn";
}

TEST_F(LevelScene, LevelTenSpawnsInTheMarketSquareWithSixteenLivingEnemies) {
    Load("Level10");
    engine::GameObject* hero = ActiveHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_NEAR(hero->transform().position().x, -80.0f, 0.5f);
    EXPECT_NEAR(hero->transform().position().z, -80.0f, 0.5f);
    auto* manager = engine.FindObjectOfType<GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->enemyCount, 16) << "12 street enemies and 4 brutes; the waves wait";
    EXPECT_EQ(manager->time, 300.0f - 2 * static_cast<float>(kFrame));
}

TEST_F(LevelScene, TheMinimapIsReadableAndClearOfTheHudControls) {
    Load("Level1");
    auto* minimap = engine.FindObjectOfType<engine::Minimap>();
    ASSERT_NE(minimap, nullptr);
    EXPECT_TRUE(minimap->target) << "it follows the hero";
    auto* hud = dynamic_cast<GamePanel*>(UIManager::Instance().FindPanel("GamePanel"));
    ASSERT_NE(hud, nullptr);
    const char* controls[] = {"pauseBtn",   "punchBtn", "kickBtn",  "topBtn",     "fireBtn",
                              "jumpBtn",    "flyBtn",   "flyUpBtn", "flyDownBtn", "MoveStick",
                              "ShootStick", "hpPlate",  "timePlate"};
    // Landscape phones from 16:9 to 19.5:9, and a small window.
    for (glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(2340, 1080), glm::vec2(1280, 720)}) {
        engine::ui::UiSystem* ui = engine::ui::Find(engine);
        // The layout has to be refreshed after each size change, or the rectangles read below
        // would belong to the previous screen.
        ui->SetScreenSize(screen);
        ui->RefreshLayout();
        const engine::Rect map = minimap->ScreenArea(glm::ivec2(screen));
        // A quarter of the screen's height: at least 270 pixels at 1080 and 180 at 720.
        EXPECT_GE(map.height, 0.25f * screen.y) << "readable on a phone";
        for (const char* name : controls) {
            engine::GameObject* element = hud->transform().Find(std::string("form/") + name);
            ASSERT_NE(element, nullptr) << name;
            const engine::Rect r = element->GetComponent<engine::ui::RectTransform>()->screenRect();
            // Two rectangles are apart when one ends before the other begins on at least one axis.
            // Touching edges are allowed: a map from x = 0 to 270 and a button starting at 270
            // pass.
            const bool apart = r.x >= map.x + map.width || map.x >= r.x + r.width ||
                               r.y >= map.y + map.height || map.y >= r.y + r.height;
            EXPECT_TRUE(apart) << name << " at " << screen.x << "x" << screen.y;
        }
    }
}

TEST_F(LevelScene, AFileThatCannotBeBuiltLeavesNothingAndSendsThePlayerHome) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // Two ways to fail: text that is not complete JSON, and valid JSON with a bad value in its
    // second entry. The crate before that entry is fine, so the test also covers a level that goes
    // wrong partway through its list.
    const Case cases[] = {
        {R"({"time": 60, "intro": false, "spawn": {"at": [0, 0]}, "things": [)",
         "Level1.json: not JSON"},
        {R"({"time": 60, "intro": false, "spawn": {"at": [0, 0]},
             "things": [{"kind": "crate", "at": [3, 3]}, {"kind": "MissionPointScript", "at": [9, 9], "radius": -1}]})",
         "Level1.json: things[1]: \"radius\" must be above 0"},
    };
    namespace fs = std::filesystem;
    for (const Case& c : cases) {
        // The game's content with this level file in place of the real one.
        const fs::path root =
            fs::temp_directory_path() / ("brawn-levels-" + std::to_string(::getpid()));
        // Removes what an aborted run with the same process id may have left, so that creating the
        // links does not fail on existing names.
        fs::remove_all(root);
        fs::create_directories(root / "levels");
        // Everything except levels is linked to the real content, so the replaced file is the only
        // difference from the game's own data.
        for (const auto& entry : fs::directory_iterator(BRAWN_CONTENT_DIR))
            if (entry.path().filename() != "levels")
                fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the scene reads it.
        std::ofstream(root / "levels" / "Level1.json") << c.text;

        auto world = std::make_unique<LevelScene>();
        // Has to come before LoadScene, or the real Level1 file would be read.
        world->engine.resources().SetContentRoot(root.string());
        engine::LogCapture log;
        world->engine.LoadScene("Level1");
        // After one frame the failed level is still the active scene, but empty and with the
        // notice already sent. The move to the home scene is expected only on the second frame.
        world->Frame();
        EXPECT_EQ(world->engine.activeSceneName(), "Level1") << c.text;
        EXPECT_TRUE(log.Contains(c.logged)) << c.text;
        EXPECT_EQ(world->engine.FindObjectOfType<GameManager>(), nullptr) << c.text;
        EXPECT_EQ(world->engine.Find("Hero0"), nullptr) << c.text;
        EXPECT_EQ(world->engine.CountActiveWithTag("Player"), 0u) << c.text;
        EXPECT_EQ(UIManager::Instance().FindPanel("GamePanel"), nullptr) << c.text;
        EXPECT_TRUE(world->host->Sent("ADShowAlert", "This level could not be loaded")) << c.text;
        world->Frame();
        EXPECT_EQ(world->engine.activeSceneName(), "LoadHomeScene") << c.text;
        // The world goes before the directory its resources point to. remove_all deletes the links
        // themselves and does not follow them, so the real content stays untouched.
        world.reset();
        fs::remove_all(root);
    }
}

TEST_F(LevelScene, TheHerosDeathUnderTheWinPanelLeavesTheWinPanel) {
    Load("Level1");
    // Switching the tagged objects off brings the census to zero without killing anyone, so the
    // win is scheduled with no enemy death involved.
    for (engine::GameObject* marker : engine.FindGameObjectsWithTag("Surrender"))
        marker->SetActive(false);
    // Slightly more than the 2 s between an empty census and the win.
    Seconds(2.1);
    ASSERT_TRUE(Showing("WinPanel"));
    engine::GameObject* hero = ActiveHero();
    ASSERT_NE(hero, nullptr);
    hero->GetComponent<PlayerScript>()->takeDamage(1000, glm::vec3(0.0f));
    // Leaves a few frames in which a loss could still appear over the win panel.
    Frames(3);
    EXPECT_TRUE(Showing("WinPanel"));
    EXPECT_FALSE(Showing("LostPanel"));
}

}  // namespace
