// The autopilot in a real level scene, pressing the HUD through the platform's
// input: it walks to enemies and beats them, goes around a building on the
// navigation grid, flies up to a roof, walks into a mission point and beats
// its wave, fires into a crowd, throws spinners, and stops for the pause
// dialog and when switched off.
#include <gtest/gtest.h>

#include <algorithm>

#include "BotLevel.h"
#include "game/gameplay/missions/MissionPointScript.h"

using AutopilotPlay = BotLevel;

// The enemy stands about 14.3 m away and needs four hits. Since strikes alternate, both fist tags
// have to turn up among them.
TEST_F(AutopilotPlay, WalksToAnEnemyAndBeatsItWithPunchesAndKicks) {
    StandInEnemy* enemy = Enemy({3.0f, 0.0f, 14.0f}, 4);
    enemy->rangedFell = false;  // the fists have to do it
    const glm::vec3 start = HeroPosition();
    Autopilot::Switch(engine, true);
    bool stickHeld = false;
    // PlayUntil gives a negative number on a timeout, hence the check for more than zero. The
    // stick is sampled after every step and latched, because it may be released again by the time
    // the enemy falls.
    const float took = PlayUntil([&] { return !enemy->alive(); }, 20.0f,
                                 [&] { stickHeld = stickHeld || stick->held(); });
    ASSERT_GT(took, 0.0f) << "the enemy still stands; hits: " << enemy->hitsTaken.size();
    EXPECT_TRUE(stickHeld) << "walked there with the stick";
    EXPECT_LT(glm::distance(HeroPosition(), enemy->transform().position()), 3.0f);
    EXPECT_GT(glm::distance(HeroPosition(), start), 10.0f);
    const auto& hits = enemy->hitsTaken;
    EXPECT_NE(std::find(hits.begin(), hits.end(), "HPunch"), hits.end());
    EXPECT_NE(std::find(hits.begin(), hits.end(), "HKick"), hits.end());
    EXPECT_EQ(player->currentHealth, 100);
}

TEST_F(AutopilotPlay, BeatsEveryEnemyTheNearestFirst) {
    // From the middle of the arena these are about 23.3, 7.2 and 10.8 m away. The order stays the
    // same after the first fight: from beside `near`, `middle` is about 14 m off and `far` about
    // 30 m.
    StandInEnemy* far = Enemy({-12.0f, 0.0f, -20.0f}, 2);
    StandInEnemy* near = Enemy({4.0f, 0.0f, 6.0f}, 2);
    StandInEnemy* middle = Enemy({-10.0f, 0.0f, 4.0f}, 2);
    for (StandInEnemy* e : {far, near, middle}) e->rangedFell = false;  // one at a time, by fists
    Autopilot::Switch(engine, true);
    std::vector<StandInEnemy*> fallen;
    const float took = PlayUntil(
        [&] { return fallen.size() == 3; }, 60.0f,
        [&] {
            // Records each enemy once, in the step in which it falls. The list is searched first
            // because a fallen enemy stays fallen in every later step.
            for (StandInEnemy* e : {far, near, middle})
                if (!e->alive() && std::find(fallen.begin(), fallen.end(), e) == fallen.end())
                    fallen.push_back(e);
        });
    ASSERT_GT(took, 0.0f) << fallen.size() << " of 3 fell";
    EXPECT_EQ(fallen, (std::vector<StandInEnemy*>{near, middle, far}));
}

TEST_F(AutopilotPlay, WalksAroundABuildingOnTheNavigationGrid) {
    // Spans x from -12 to 12 and z from 8 to 10, right across the straight line to the enemy at z
    // = 16.
    engine::GameObject* wall = Building({0.0f, 3.0f, 9.0f}, {24.0f, 6.0f, 2.0f});
    // Has to come after the wall is built, since the grid takes its obstacle from the wall's
    // position and collider size.
    Navigation({wall});
    StandInEnemy* enemy = Enemy({0.0f, 0.0f, 16.0f}, 2);
    Autopilot::Switch(engine, true);
    bool flew = false;
    // Height counts as well as the flying flag, so that getting over the wall by a jump would also
    // be noticed.
    const float took = PlayUntil([&] { return !enemy->alive(); }, 30.0f,
                                 [&] { flew = flew || hud->flying || HeroPosition().y > 1.0f; });
    ASSERT_GT(took, 0.0f) << "hero ended at " << HeroPosition().x << ", " << HeroPosition().z;
    EXPECT_FALSE(flew) << "a way on foot exists";
}

TEST_F(AutopilotPlay, FliesUpToAnEnemyOnARoofAndBeatsItThere) {
    // Centred at a height of 4 m and 8 m tall, so its top is at 8 m, where the enemy is placed.
    Building({0.0f, 4.0f, 18.0f}, {8.0f, 8.0f, 8.0f});
    StandInEnemy* enemy = Enemy({0.0f, 8.0f, 18.0f}, 2);
    enemy->rangedFell = false;  // only fists, up there
    Autopilot::Switch(engine, true);
    bool flew = false;
    const float took =
        PlayUntil([&] { return !enemy->alive(); }, 30.0f, [&] { flew = flew || hud->flying; });
    ASSERT_GT(took, 0.0f) << "hero ended at " << HeroPosition().y << " high";
    EXPECT_TRUE(flew);
    // Checked at the moment the enemy falls, which shows that the fight took place on the roof and
    // not from the ground.
    EXPECT_NEAR(HeroPosition().y, 8.0f, 0.5f) << "standing on the roof";
    EXPECT_FALSE(hud->flying) << "landed to fight: the fists are hidden in flight";
}

TEST_F(AutopilotPlay, WalksIntoAMissionPointWaitsForTheWaveAndBeatsIt) {
    // The only enemy outside the wave, and at 12 m nearer than the point at 14 m. Plain distance
    // would send the hero here first.
    StandInEnemy* street = Enemy({0.0f, 0.0f, 12.0f}, 2);
    engine::GameObject* spot = Spawn(nlohmann::json::parse(R"({
        "kind": "MissionPointScript", "at": [0, -14], "radius": 4,
        "camera": {"at": [0, 9, -30], "lookAt": [0, 1, -14]},
        "wave": [{"kind": "standin", "at": [6, -18]}, {"kind": "standin", "at": [-5, -20]}]})"));
    ASSERT_NE(spot, nullptr);
    auto* point = spot->GetComponent<MissionPointScript>();
    ASSERT_NE(point, nullptr);
    ASSERT_EQ(point->enemies.size(), 2u);
    std::vector<StandInEnemy*> wave;
    for (const auto& e : point->enemies) wave.push_back(e->GetComponent<StandInEnemy>());
    const auto waveBeaten = [&] {
        return std::none_of(wave.begin(), wave.end(), [](StandInEnemy* e) { return e->alive(); });
    };
    Autopilot::Switch(engine, true);
    bool streetFellFirst = false;
    const float took =
        PlayUntil([&] { return !street->alive() && point->Check && waveBeaten(); }, 60.0f,
                  [&] {
                      // Latched after every step, because the end state alone can't tell which
                      // came first.
                      if (!street->alive() && !point->Check) streetFellFirst = true;
                  });
    ASSERT_GT(took, 0.0f) << "wave out " << point->Check << ", street enemy " << street->alive();
    EXPECT_FALSE(streetFellFirst) << "the last enemy waits until the wave is out";
}

TEST_F(AutopilotPlay, FiresTheSpecialAttackIntoACloseCrowd) {
    // Places them at z = 6, 4 and 6.5, all ahead of the hero. With 1000 hits needed, fists can't
    // thin out the crowd before the attack starts.
    for (float x : {-2.0f, 0.0f, 2.5f}) Enemy({x, 0.0f, 4.0f + std::abs(x)}, 1000);
    Autopilot::Switch(engine, true);
    EXPECT_GT(PlayUntil([&] { return State() == "Attack2"; }, 5.0f), 0.0f);
}

TEST_F(AutopilotPlay, ThrowsSpinnersAtAnEnemyInClearSight) {
    // The 1000 hits can't be landed by hand in eight seconds, so only a ranged attack can fell it
    // in time.
    StandInEnemy* enemy = Enemy({0.0f, 0.0f, 20.0f}, 1000);
    Autopilot::Switch(engine, true);
    const float took = PlayUntil([&] { return !enemy->alive(); }, 8.0f);
    ASSERT_GT(took, 0.0f);
    EXPECT_GT(enemy->spinnersTaken, 0);
    EXPECT_LT(player->spinnerNumber, 15.0f);
    // The hero may still walk closer between the throw and the fall, so one metre of slack is
    // left.
    EXPECT_GT(glm::distance(HeroPosition(), enemy->transform().position()),
              AutopilotBrain::kThrowNearest - 1.0f)
        << "thrown from afar, not from fist range";
}

TEST_F(AutopilotPlay, TurnsTheCameraToLookWhereTheHeroGoes) {
    Enemy({0.0f, 0.0f, -30.0f}, 2);  // behind the hero and its camera
    Autopilot::Switch(engine, true);
    Seconds(3.0);
    const glm::vec3 look = controller->_cam->transform().forward();
    // The forward vector has length 1, so -0.8 leaves room for the camera's downward tilt and a
    // small sideways error.
    EXPECT_LT(look.z, -0.8f) << "the camera looks along the walk";
    EXPECT_LT(HeroPosition().z, -5.0f);
}

TEST_F(AutopilotPlay, LetsGoForThePauseDialogAndWhenSwitchedOff) {
    // Far enough away that the hero is still walking at every check, so a released stick can't be
    // explained by having arrived.
    Enemy({0.0f, 0.0f, 40.0f}, 2);
    Autopilot::Switch(engine, true);
    Seconds(1.0);
    ASSERT_TRUE(stick->held());
    UIManager::Instance().ShowPanel("PausePanel");
    Seconds(0.2);
    EXPECT_FALSE(stick->held()) << "the fingers are lifted";
    // Taken after the 0.2 seconds in which the stick is let go, so the hero's slowing down in that
    // time isn't counted as movement.
    const glm::vec3 paused = HeroPosition();
    Seconds(1.0);
    EXPECT_LT(glm::distance(HeroPosition(), paused), 0.05f);

    UIManager::Instance().HidePanel("PausePanel");
    Seconds(1.0);
    EXPECT_TRUE(stick->held()) << "back to play";
    // Switched off while the stick is held, so the release below has to come from the switch and
    // not from the dialog.
    Autopilot::Switch(engine, false);
    EXPECT_FALSE(Autopilot::IsOn(engine));
    Seconds(0.2);
    EXPECT_FALSE(stick->held());
    const glm::vec3 off = HeroPosition();
    Seconds(1.0);
    EXPECT_LT(glm::distance(HeroPosition(), off), 0.05f);
}
