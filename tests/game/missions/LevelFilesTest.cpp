// The ten level files: each loads, holds what the content design's Levels table
// says, places everything on open ground, and spawns into a world whose census
// counts the street enemies and brutes (waves wait switched off). Malformed
// files are refused with the file and the place named, before anything is built.
#include <cmath>
#include <map>
#include <string>

#include "MissionWorld.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/missions/LevelLoader.h"

namespace {

/// On a street (20 m wide about the centre lines), in the plaza, the park or the market square.
bool OnOpenGround(float x, float z) {
    // Centre lines lie 80 m apart and reach 10 m to each side, edges included. One near coordinate
    // is enough: (45, 70) is 5 m from the line x = 40 and passes whatever its z. The lines have no
    // ends, so a point far outside the city can pass too.
    for (float line : {-200.0f, -120.0f, -40.0f, 40.0f, 120.0f, 200.0f})
        if (std::fabs(x - line) <= 10.0f || std::fabs(z - line) <= 10.0f) return true;
    // Squares of 60 m by 60 m, where both coordinates must fit. (100, 100) is 20 m from the
    // nearest street line but 20 m from the centre (80, 80) on each axis, so it is open; (60, -60)
    // is in neither and is refused.
    for (glm::vec2 open : {glm::vec2(0, 0), glm::vec2(80, 80), glm::vec2(-80, -80)})
        if (std::fabs(x - open.x) <= 30.0f && std::fabs(z - open.y) <= 30.0f) return true;
    return false;
}

// One row of the table. Totals follow from it: level 9 has 10 street enemies, 3 points with 4
// enemies each and 3 brutes, 25 in all. The fighter is checked separately and is in none of these
// sums.
struct Expected {
    int level;
    float time;
    // When brawlers is negative, shooters is not read: only the sum and the presence of both kinds
    // are checked.
    int brawlers, shooters;  // street enemies at the start
    int points, waveSize;    // mission points, enemies in each wave
    bool lastIsLastMission;
    int brutes;
    bool fighter;
    bool intro;
};

// The content design's Levels table ("mixed" = brawlers and shooters); the intro also
// opens the finale.
const Expected kLevels[] = {
    {1, 180, 4, 0, 0, 0, false, 0, false, true},  {2, 180, 5, 1, 0, 0, false, 0, false, false},
    {3, 200, 4, 0, 1, 4, false, 0, false, false}, {4, 200, 3, 2, 1, 4, false, 1, false, false},
    {5, 220, -6, 0, 2, 3, false, 1, true, false}, {6, 220, -6, 0, 2, 4, false, 2, false, false},
    {7, 240, -8, 0, 2, 4, false, 2, false, false}, {8, 240, -8, 0, 3, 3, true, 2, false, false},
    {9, 270, -10, 0, 3, 4, false, 3, false, false}, {10, 300, -12, 0, 3, 5, true, 4, false, true},
};  // a negative brawler count is a mixed group of that size, with shooters among them

// Fixture that can replace the global spawner registry with counting wrappers. The destructor puts
// the originals back, because the wrappers capture this fixture and would point to a dead object
// in the next test. Without CountSpawns the map is empty and nothing is restored.
class LevelFiles : public MissionWorld {
protected:
    ~LevelFiles() override {
        for (auto& [kind, original] : originals) LevelSpawners::Register(kind, original);
    }
    /// Wraps every registered spawner so that each spawn of a kind is counted (until the
    /// test ends: the registry outlives it).
    void CountSpawns() {
        for (const std::string& kind : LevelSpawners::Kinds()) {
            // Copied before the wrapper is registered under the same name. Looking the spawner up
            // at call time would find the wrapper itself and recurse without end.
            Spawner original = *LevelSpawners::Find(kind);
            originals[kind] = original;
            LevelSpawners::Register(kind, [this, kind, original](engine::Engine& e,
                                                                 const LevelEntry& entry,
                                                                 engine::GameObject* parent) {
                // Counted before the call, so an attempt that throws is counted too. The result
                // and the parent pass through unchanged.
                ++spawned[kind];
                return original(e, entry, parent);
            });
        }
    }
    // Spawns by kind since the last clear, wave enemies included.
    std::map<std::string, int> spawned;
    std::map<std::string, Spawner> originals;
};

// Reads each file without spawning anything, tallies its entries and compares the tallies with the
// row. Placement is checked entry by entry, so a failure names the place in the file.
TEST_F(LevelFiles, EveryLevelHoldsItsTableRowOnOpenGround) {
    for (const Expected& want : kLevels) {
        SCOPED_TRACE("level " + std::to_string(want.level));
        const LevelLoader::Level level = LevelLoader::Read(engine, want.level);
        EXPECT_EQ(level.time, want.time);
        EXPECT_EQ(level.intro, want.intro);
        EXPECT_TRUE(OnOpenGround(level.spawnAt.x, level.spawnAt.z));
        std::map<std::string, int> top;
        int waves = 0, pedestrians = 0, roofs = 0;
        std::string lastPoint;
        for (std::size_t i = 0; i < level.thingCount; ++i) {
            const LevelEntry thing = level.Thing(i);
            // Top-level entries only. Enemies listed inside a wave are tallied in waves, so they
            // never mix with the street counts.
            ++top[thing.Kind()];
            // Some kinds have no position of their own, so the placement check applies only where
            // there is one.
            if (thing.Has("at")) {
                const glm::vec3 at = thing.Point("at");
                // A height above 0 skips the open-ground rule, since a roof stands off the street.
                // In exchange only shooters may be there, at 30 m or less.
                if (at.y > 0.0f) {  // a roof the hero flies to (level 6's shooters)
                    EXPECT_EQ(thing.Kind(), "shooter") << thing.Where();
                    EXPECT_LE(at.y, 30.0f) << thing.Where() << ": above the flight ceiling";
                    ++roofs;
                } else {
                    EXPECT_TRUE(OnOpenGround(at.x, at.z)) << thing.Where();
                }
            }
            if (thing.Kind() == "pedestrians") pedestrians += thing.Int("count");
            if (thing.Kind() == "MissionPointScript" || thing.Kind() == "LastMissionScript") {
                // Overwritten by each point in file order, so after the loop it holds the kind of
                // the last one.
                lastPoint = thing.Kind();
                EXPECT_EQ(static_cast<int>(thing.Count("wave")), want.waveSize) << thing.Where();
                for (std::size_t w = 0; w < thing.Count("wave"); ++w) {
                    const LevelEntry enemy = thing.Element("wave", w);
                    const glm::vec3 at = enemy.Point("at");
                    EXPECT_TRUE(OnOpenGround(at.x, at.z)) << enemy.Where();
                    EXPECT_TRUE(enemy.Kind() == "brawler" || enemy.Kind() == "shooter") << enemy.Where();
                    ++waves;
                }
            }
        }
        // Level 5 has -6: brawlers and shooters must add up to 6 with at least one of each, but
        // the file may choose the split.
        if (want.brawlers >= 0) {
            EXPECT_EQ(top["brawler"], want.brawlers);
            EXPECT_EQ(top["shooter"], want.shooters);
        } else {
            EXPECT_EQ(top["brawler"] + top["shooter"], -want.brawlers);
            EXPECT_GT(top["brawler"], 0);
            EXPECT_GT(top["shooter"], 0);
        }
        EXPECT_EQ(top["MissionPointScript"] + top["LastMissionScript"], want.points);
        EXPECT_EQ(waves, want.points * want.waveSize);
        if (want.points > 0) {
            // With the count of LastMissionScript below, this means that level 8, for example, has
            // two ordinary points and then exactly one final one, in that order.
            EXPECT_EQ(lastPoint, want.lastIsLastMission ? "LastMissionScript" : "MissionPointScript");
        }
        EXPECT_EQ(top["LastMissionScript"], want.lastIsLastMission ? 1 : 0);
        EXPECT_EQ(top["brute"], want.brutes);
        EXPECT_EQ(top["fighter"], want.fighter ? 1 : 0);
        EXPECT_EQ(top["city"], 1);
        // Indexing the map with an absent kind yields 0, so levels 1 and 2 are checked to have no
        // bus.
        EXPECT_EQ(top["bus"], want.level >= 3 ? 1 : 0);
        EXPECT_TRUE(top["traffic"] == 2 || top["traffic"] == 3) << top["traffic"];
        // The sum of the count fields over all pedestrian entries, not the number of entries.
        EXPECT_GE(pedestrians, 10);
        EXPECT_LE(pedestrians, 30);
        EXPECT_GT(top["crate"] + top["bin"], 0);
        EXPECT_EQ(roofs, want.level == 6 ? 2 : 0);
    }
}

TEST_F(LevelFiles, EachLevelSpawnsAndItsCensusCountsTheEnemiesOutsideWaves) {
    // The kinds of this build (real spawners, or stand-ins for parts not in it), counted.
    CountSpawns();
    int previousTotal = 0;
    for (const Expected& want : kLevels) {
        SCOPED_TRACE("level " + std::to_string(want.level));
        // Gives the engine a frame between the destroys that end the previous round and the next
        // level's spawn.
        Frame();
        spawned.clear();
        const LevelLoader::Level level = LevelLoader::Read(engine, want.level);
        engine::GameObject* root = engine.CreateGameObject("Level");
        LevelLoader::SpawnThings(engine, level, root);
        const int street = want.brawlers >= 0 ? want.brawlers + want.shooters : -want.brawlers;
        // Wave enemies go through the same registered spawners, so they count here although they
        // wait switched off. Level 9 expects 10 + 3 * 4 = 22.
        EXPECT_EQ(spawned["brawler"] + spawned["shooter"], street + want.points * want.waveSize);
        EXPECT_EQ(spawned["brute"], want.brutes);
        Frames(3);
        // The census leaves the waves out: for level 9 that is 10 + 3 = 13 tagged objects, against
        // 25 enemies in the file.
        EXPECT_EQ(engine.CountActiveWithTag("Surrender"), static_cast<size_t>(street + want.brutes));
        const int total = street + want.points * want.waveSize + want.brutes;
        // Works on the table's numbers, from 4 in level 1 to 31 in level 10. Equal totals would
        // pass; only a drop fails.
        EXPECT_GE(total, previousTotal) << "difficulty rises from level to level";
        previousTotal = total;
        // Clears the level so that its enemies cannot enter the next census. Persistent objects
        // and the one named here are kept for the following rounds.
        for (engine::GameObject* object : engine.RootObjects())
            if (!object->persistent() && object->name != "ClientIdeMessage") engine.Destroy(object);
    }
}

TEST_F(LevelFiles, MalformedFilesAreRefusedWithTheFileAndThePlace) {
    struct Case {
        const char* text;
        const char* message;  // the error starts with this
    };
    // Each text breaks one rule and is otherwise well formed, so the message can be tied to that
    // rule. List places count from 0: in the case with a crate followed by 7, the bad entry is
    // things[1].
    const Case cases[] = {
        {R"({"time": 60, "intro": false,)", "Level9.json: not JSON: "},
        {R"({"time": 1e5000, "intro": false, "spawn": {"at": [0, 0]}, "things": []})",
         "Level9.json: not JSON: "},  // a number no double holds
        {R"([1, 2])", "Level9.json: expected an object"},
        {R"({"intro": false, "spawn": {"at": [0, 0]}, "things": []})", "Level9.json: missing \"time\""},
        {R"({"time": "60", "intro": false, "spawn": {"at": [0, 0]}, "things": []})",
         "Level9.json: \"time\" must be a number"},
        {R"({"time": -5, "intro": false, "spawn": {"at": [0, 0]}, "things": []})",
         "Level9.json: \"time\" must be at least 0"},
        {R"({"time": 60, "spawn": {"at": [0, 0]}, "things": []})", "Level9.json: missing \"intro\""},
        {R"({"time": 60, "intro": 1, "spawn": {"at": [0, 0]}, "things": []})",
         "Level9.json: \"intro\" must be true or false"},
        {R"({"time": 60, "intro": false, "spawn": {"yaw": 0}, "things": []})",
         "Level9.json: spawn: missing \"at\""},
        {R"({"time": 60, "intro": false, "spawn": {"at": [0, 0], "jaw": 4}, "things": []})",
         "Level9.json: spawn: unknown key \"jaw\""},
        {R"({"time": 60, "intro": false, "spawn": {"at": [0, 0]}})", "Level9.json: missing \"things\""},
        {R"({"time": 60, "intro": false, "spawn": {"at": [0, 0]}, "things": {}})",
         "Level9.json: \"things\" must be a list"},
        {R"({"time": 60, "intro": false, "spawn": {"at": [0, 0]}, "things": [], "tme": 3})",
         "Level9.json: unknown key \"tme\""},
        {R"({"time": 60, "intro": false, "spawn": {"at": [0, 0]}, "things": [{"kind": "crate", "at": [1, 1]}, 7]})",
         "Level9.json: things[1]: expected an object"},
        {R"({"time": 60, "intro": false, "spawn": {"at": [0, 0]}, "things": [{"at": [1, 1]}]})",
         "Level9.json: things[0]: missing \"kind\""},
    };
    for (const Case& c : cases) {
        // Stays in place if Parse does not throw, so a wrongly accepted file fails with a readable
        // message.
        std::string message = "<accepted>";
        try {
            LevelLoader::Parse("Level9.json", c.text);
        } catch (const LevelError& error) {
            message = error.what();
        }
        // rfind with position 0 matches only at the very start, which makes this a prefix test.
        // The "not JSON" cases need it, as the parser's own wording follows.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.text << "\n  gave: " << message;
    }
}

TEST_F(LevelFiles, AnUnknownKindIsRefusedBeforeAnythingIsSpawned) {
    // Parse accepts the unknown kind and sits outside the try block: kinds are checked only when
    // spawning. The valid entry comes first on purpose, since building in file order would leave
    // an object behind before reaching the bad one.
    const LevelLoader::Level level = LevelLoader::Parse(
        "Level9.json",
        R"({"time": 60, "intro": false, "spawn": {"at": [0, 0]},
            "things": [{"kind": "MissionPointScript", "at": [5, 5], "radius": 3},
                       {"kind": "dragon", "at": [1, 1]}]})");
    const size_t before = engine.objectCount();
    std::string message;
    try {
        LevelLoader::SpawnThings(engine, level, nullptr);
    } catch (const LevelError& error) {
        message = error.what();
    }
    // The whole message must match here, not just its start.
    EXPECT_EQ(message, "Level9.json: things[1]: unknown kind \"dragon\"");
    EXPECT_EQ(engine.objectCount(), before);
}

}  // namespace
