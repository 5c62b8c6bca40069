// GameManager: the countdown on the HUD, the time-out loss, and the win 2 s
// after the census finds no living enemy.
#include <memory>

#include "MissionWorld.h"
#include "game/gameplay/missions/GameManager.h"

namespace {

class Countdown : public MissionWorld {
public:
    void TestBody() override {}  // also used as a fresh world per table case

    GameManager* Manager(float time) {
        hud = ShowHud();
        auto* manager = engine.CreateGameObject("GameManager")->AddComponent<GameManager>();
        manager->time = time;
        return manager;
    }
    std::string Clock() const { return hud && hud->timeText ? hud->timeText->text : "<no HUD>"; }

    GamePanel* hud = nullptr;
};

TEST(CountdownClock, ShowsMinutesAndTwoDigitSecondsAndLosesWhenTimeReachesMinusOne) {
    struct Case {
        float time;
        const char* firstFrame;
        double lostAfter;  // seconds: the frame on which time reaches -1
    };
    const Case cases[] = {{125.5f, "2:05", 126.5}, {9.75f, "0:09", 10.75}, {0.0f, "0:00", 1.0}};
    for (const Case& c : cases) {
        auto world = std::make_unique<Countdown>();
        world->Enemy();
        engine::LogCapture log;
        GameManager* manager = world->Manager(c.time);
        world->Frame();
        EXPECT_EQ(world->Clock(), c.firstFrame) << c.time;
        const int lossFrame = static_cast<int>(c.lostAfter / Countdown::kFrame + 0.5);
        // Frames after which less than 1 s is left show 0:00; none before the loss frame loses.
        const int firstZero =
            c.time < 1.0f ? 1 : static_cast<int>((c.time - 1.0) / Countdown::kFrame) + 1;
        for (int frame = 2; frame < lossFrame; ++frame) {
            world->Frame();
            ASSERT_FALSE(manager->islevelfailed) << c.time << " frame " << frame;
            if (frame >= firstZero) ASSERT_EQ(world->Clock(), "0:00") << c.time << " frame " << frame;
            else ASSERT_NE(world->Clock(), "0:00") << c.time << " frame " << frame;
        }
        EXPECT_FALSE(world->Showing("LostPanel")) << c.time;
        world->Frame();
        EXPECT_TRUE(manager->islevelfailed) << c.time;
        EXPECT_TRUE(world->Showing("LostPanel")) << c.time;
        EXPECT_EQ(world->engine.time().timeScale, 0.0f) << c.time;
        EXPECT_EQ(log.Count("游戏失败"), 1) << c.time;
        EXPECT_EQ(world->Clock(), "0:00") << c.time;
    }
}

TEST_F(Countdown, TheLastKillWithHalfASecondLeftLosesAndTheWinNeverShows) {
    engine::GameObject* enemy = Enemy();
    Manager(10.0f);
    Seconds(9.5);  // 0.5 s left
    Kill(enemy);
    Seconds(1.5);  // time reaches -1 on this frame
    EXPECT_TRUE(Showing("LostPanel"));
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    Seconds(5.0);  // the win scheduled 2 s after the kill waits in frozen time
    EXPECT_TRUE(Showing("LostPanel"));
    EXPECT_FALSE(Showing("WinPanel"));
}

TEST_F(Countdown, NoLivingEnemyWinsTwoSecondsLaterAndHoldsTheGameFrozen) {
    engine::GameObject* wave = engine.CreateGameObject("Wave");
    Enemy(wave);
    Enemy(wave);
    wave->SetActive(false);  // waiting behind a mission point: not counted
    engine::LogCapture log;
    GameManager* manager = Manager(60.0f);
    Seconds(2.0);
    EXPECT_EQ(manager->enemyCount, 0);
    EXPECT_FALSE(Showing("WinPanel"));  // scheduled in the first frame, due 2 s later
    Frame();
    EXPECT_TRUE(Showing("WinPanel"));
    EXPECT_FALSE(Showing("LostPanel"));
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_TRUE(log.HasLine("游戏胜利"));
    // Something sets the time scale back (an enemy death's reset): the next scheduled Win
    // freezes the game again within a frame.
    engine.time().timeScale = 1.0f;
    Frames(2);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    // Frozen frames schedule no pile of calls: after 30 s of frozen frames, a game
    // that is made to run again sees at most one Win per frame, not one per frozen frame.
    const int before = log.Count("游戏胜利");
    Seconds(30.0);
    for (int frame = 0; frame < 140; ++frame) {
        engine.time().timeScale = 1.0f;
        Frame();
    }
    EXPECT_LE(log.Count("游戏胜利") - before, 140);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
}

TEST_F(Countdown, ALivingEnemyAnywhereHoldsTheWinBack) {
    Enemy();
    engine::GameObject* other = Enemy();
    Manager(60.0f);
    Kill(other);
    Seconds(5.0);
    EXPECT_FALSE(Showing("WinPanel"));
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

}  // namespace
