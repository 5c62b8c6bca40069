// Mission points: the hero's arrival starts the cut-in, the wave comes 4 s
// later, and once no enemy lives anywhere the point shows "Mission complete"
// (2 s) and goes (4 s). Waves are test enemies spawned through the registry.
#include <nlohmann/json.hpp>

#include "MissionWorld.h"
#include "engine/effects/Minimap.h"
#include "engine/effects/MinimapMarker.h"
#include "engine/physics/CharacterController.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/missions/MissionPoint.h"
#include "game/gameplay/missions/MissionPointScript.h"

namespace {

// Spawns mission points from JSON through the level registry and steps them frame by frame to
// check when the cut-in, the wave's release, the win screen and the removal happen. Point builds
// the entry and returns the component, HeroAt brings the hero into or out of its radius, and Kill
// from the base class ends a wave. A frame is 1/64 s, so each wait is checked just before and just
// after its mark. Points are destroyed during the tests, so whatever is looked at afterwards is
// first taken into a Ref.
class MissionPoints : public MissionWorld {
protected:
    MissionPoints() {
        // Must be registered before Point runs, because the wave entries are looked up by this
        // kind. Reading "at" here is also what raises the missing "at" error for a wave entry
        // without one.
        LevelSpawners::Register("test-enemy", [](engine::Engine& e, const LevelEntry& entry,
                                                 engine::GameObject* parent) {
            engine::GameObject* enemy = e.CreateGameObject("Enemy", parent);
            enemy->SetTag("Enemy");
            e.CreateGameObject("Surrender", enemy)->SetTag("Surrender");
            enemy->transform().SetPosition(entry.Point("at"));
            return enemy;
        });
        mainCam = engine.CreateGameObject("Main Camera");
        mainCam->SetTag("MainCamera");
    }

    /// A point of `kind` at (10, 0) with a wave of `waveSize` test enemies.
    MissionPoint* Point(const char* kind, int waveSize, int enemyCount) {
        nlohmann::json entry = {{"kind", kind},
                                {"at", {10, 0}},
                                {"radius", 4},
                                {"enemyCount", enemyCount},
                                {"camera", {{"at", {10, 8, -12}}, {"lookAt", {10, 1, 0}}}},
                                {"wave", nlohmann::json::array()}};
        // A wave of 2 stands at (12, 3) and (13, 3).
        for (int i = 0; i < waveSize; ++i)
            entry["wave"].push_back({{"kind", "test-enemy"}, {"at", {12 + i, 3}}});
        // The entry is kept in a member, so the JSON outlives this call; the next call replaces
        // it.
        json_ = entry;
        engine::GameObject* root = LevelSpawners::Spawn(engine, LevelEntry(json_, "test"), nullptr);
        return root ? root->GetComponent<MissionPoint>() : nullptr;
    }
    /// The hero stand-in walks to (x, 0, z): a mover tagged "Player".
    void HeroAt(float x, float z) {
        // The first call creates the hero and later calls move the same one. A test that never
        // calls this has no hero at all.
        if (!hero) {
            hero = engine.CreateGameObject("Hero");
            hero->SetTag("Player");
            hero->AddComponent<engine::CharacterController>();
        }
        hero->transform().SetPosition({x, 0.0f, z});
    }
    // False for an inactive object and also for an empty or destroyed one. Only the object's own
    // flag counts, not its parents'.
    static bool On(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeSelf();
    }

    engine::GameObject* mainCam = nullptr;
    engine::GameObject* hero = nullptr;
    nlohmann::json json_;
};

TEST_F(MissionPoints, ArrivalCutInReleaseWinAndRemoval) {
    struct Case {
        const char* kind;
        // Whether Image is still on once the wave is released.
        bool bannerAfterRelease;
        bool rewards;  // Civi2 and Capsule
    };
    // Both kinds run in the same world, one after the other. The first pass leaves the hero at
    // (-20, 0), so the second point is not started by a hero already standing in it.
    for (const Case c : {Case{"MissionPointScript", true, true}, Case{"LastMissionScript", false, false}}) {
        MissionPoint* point = Point(c.kind, 2, 2);
        ASSERT_NE(point, nullptr) << c.kind;
        engine::Ref<MissionPoint> alive(point);
        // Taken now, because the point can no longer be read once it is gone.
        engine::Ref<engine::GameObject> screen = point->overlays;
        auto* marker = point->Civi ? point->Civi->GetComponent<engine::MinimapMarker>() : nullptr;
        ASSERT_NE(marker, nullptr) << c.kind;
        ASSERT_EQ(point->enemies.size(), 2u);
        for (const auto& enemy : point->enemies) EXPECT_FALSE(On(enemy)) << c.kind;
        EXPECT_EQ(point->mainCam.get(), mainCam);
        // 30 units from the centre with a radius of 4, so a full second passes without a cut-in.
        HeroAt(-20, 0);
        Seconds(1.0);
        EXPECT_FALSE(On(point->npcCam));
        EXPECT_FALSE(On(point->youWin)) << "waiting, not beaten";

        HeroAt(10, 1);
        Frames(2);
        EXPECT_FALSE(On(point->mainCam)) << c.kind;
        EXPECT_TRUE(On(point->npcCam)) << c.kind;
        EXPECT_TRUE(On(point->Image)) << c.kind;
        // The hero leaves at once, which shows that the countdown goes on without him.
        HeroAt(-20, 0);
        // 3.9 s round to 250 frames, 252 with the two above, still short of the 256 that make 4 s.
        // The next 0.2 s add 13 and reach 265.
        Seconds(3.9);
        EXPECT_FALSE(point->Check) << c.kind;
        Seconds(0.2);
        EXPECT_TRUE(point->Check) << c.kind;
        EXPECT_TRUE(On(point->mainCam)) << c.kind;
        EXPECT_FALSE(On(point->npcCam)) << c.kind;
        EXPECT_EQ(On(point->Image), c.bannerAfterRelease) << c.kind;
        for (const auto& enemy : point->enemies) EXPECT_TRUE(On(enemy)) << c.kind;
        EXPECT_EQ(point->enemyCount, 2);

        for (const auto& enemy : point->enemies) Kill(enemy.get());
        Frame();  // the beaten frame
        EXPECT_TRUE(marker->removed()) << c.kind;
        if (auto* script = dynamic_cast<MissionPointScript*>(point)) {
            EXPECT_TRUE(On(script->Civi2));
            EXPECT_TRUE(On(script->Capsule));
        }
        EXPECT_FALSE(On(point->youWin));
        // One frame short of the mark, counted from the beaten frame; the two frames after it
        // reach 129.
        Frames(127);  // 2 s are 128 frames
        EXPECT_FALSE(On(point->youWin)) << c.kind;
        Frames(2);
        EXPECT_TRUE(On(point->youWin)) << c.kind;
        // This makes 254 frames since the beaten one, and the last three make 257. The assertion
        // on alive comes first because point must not be read after removal.
        Frames(125);  // 4 s are 256 frames
        ASSERT_TRUE(alive) << c.kind;
        EXPECT_TRUE(On(point->youWin)) << c.kind;
        Frames(3);
        EXPECT_FALSE(alive) << c.kind << ": removed 4 s after the beaten frame";
        EXPECT_FALSE(screen) << c.kind << ": its screen elements go with it";
    }
}

TEST_F(MissionPoints, AnyLivingEnemyHoldsTheWaveBack) {
    // This enemy belongs to no wave, yet it is counted in enemyCount and keeps the point from
    // being beaten.
    engine::GameObject* street = Enemy();
    MissionPoint* point = Point("MissionPointScript", 1, 1);
    HeroAt(10, 0);
    Seconds(4.2);
    ASSERT_TRUE(point->Check);
    Kill(point->enemies[0].get());
    // 192 frames, well over the 128 after which youWin would show if the dead wave were enough.
    Seconds(3.0);
    EXPECT_FALSE(On(point->youWin));
    EXPECT_EQ(point->enemyCount, 1);
    Kill(street);
    // 134 frames: past the 2 s mark but before the removal at 4 s, so point can still be read.
    Seconds(2.1);
    EXPECT_TRUE(On(point->youWin));
}

TEST_F(MissionPoints, AnEnemyCountOfZeroIsBeatenFromTheFirstFrame) {
    Enemy();  // alive elsewhere: the count before release does not look at it
    // No hero is ever placed, so neither arrival nor a countdown can lead to the win here.
    MissionPoint* point = Point("MissionPointScript", 1, 0);
    engine::Ref<MissionPoint> alive(point);
    engine::Ref<engine::GameObject> wave = point->enemies[0];
    Frame();
    auto* script = dynamic_cast<MissionPointScript*>(point);
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(On(script->Capsule));
    Seconds(2.05);
    EXPECT_TRUE(On(point->youWin));
    // About 259 frames after the beaten first frame, past the 256 at which the point goes.
    Seconds(2.0);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(On(wave)) << "never released";
}

TEST_F(MissionPoints, BadEntriesNameThePlace) {
    struct Case {
        nlohmann::json entry;
        const char* message;
    };
    // The text given to LevelEntry leads each message, and nested parts add their own path: the
    // second wave entry is reported as wave[1], counted from 0.
    const Case cases[] = {
        {{{"kind", "MissionPointScript"}, {"at", {0, 0}}}, "L.json: things[2]: missing \"radius\""},
        {{{"kind", "MissionPointScript"}, {"at", {0, 0}}, {"radius", 0}},
         "L.json: things[2]: \"radius\" must be above 0"},
        {{{"kind", "LastMissionScript"}, {"at", {0, 0}}, {"radius", 3}, {"enemyCount", -1}},
         "L.json: things[2]: \"enemyCount\" must be at least 0"},
        {{{"kind", "MissionPointScript"}, {"at", {0, 0}}, {"radius", 3},
          {"camera", {{"at", {1, 2, 3}}}}},
         "L.json: things[2].camera: missing \"lookAt\""},
        {{{"kind", "MissionPointScript"}, {"at", {0, 0}}, {"radius", 3},
          {"wave", {{{"kind", "test-enemy"}, {"at", {1, 1}}}, {{"kind", "test-enemy"}}}}},
         "L.json: things[2].wave[1]: missing \"at\""},
        {{{"kind", "MissionPointScript"}, {"at", {0, 0}}, {"radius", 3},
          {"wave", {{{"kind", "dragon"}}}}},
         "L.json: things[2].wave[0]: unknown kind \"dragon\""},
    };
    for (const Case& c : cases) {
        // Stays empty if nothing is thrown, so an entry that is wrongly accepted fails the
        // comparison too.
        std::string message;
        try {
            LevelSpawners::Spawn(engine, LevelEntry(c.entry, "L.json: things[2]"), nullptr);
        } catch (const LevelError& error) {
            message = error.what();
        }
        EXPECT_EQ(message, c.message) << c.entry.dump();
    }
}

}  // namespace
