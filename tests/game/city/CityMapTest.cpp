/*
 * Loads the shipped City.json and checks the parsed map, its ground heights, the navigation grid
 * made from it, and the messages the loader gives for damaged files. The tests of good data share
 * one read-only map, while each damaged case edits a fresh copy of the JSON and loads that.
 * Positions are glm::vec2 values holding world x and z, so a .y on them means z. Block centres lie
 * 80 m apart from -160 to 160 on both axes, with streets midway between them, and many expected
 * values below follow from that.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/navigation/NavGrid.h"
#include "game/framework/LevelEntry.h"
#include "game/gameplay/city/CityBuilder.h"
#include "game/gameplay/city/CityMap.h"

namespace {

// Returns the raw text instead of a map, so that ErrorOf can alter the JSON before it is loaded. A
// file that cannot be opened gives an empty string here, not an error.
std::string ReadCityFile() {
    std::ifstream file(std::string(BRAWN_CONTENT_DIR) + "/levels/City.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Loaded on the first call and shared from then on, so tests must treat it as read-only. If
// loading throws, the static stays uninitialised and the next call tries again.
const CityMap& City() {
    static const CityMap map = CityMap::Load(ReadCityFile(), "City.json");
    return map;
}

int CountOf(const CityMap& map, BlockType type) {
    int count = 0;
    for (const CityBlock& block : map.blocks) count += block.type == type ? 1 : 0;
    return count;
}

TEST(CityMap, TheShippedFileHoldsTheBlocksLevelsRelyOn) {
    const CityMap& map = City();
    // Stops on a wrong count, because the lines below dereference the result of BlockAt without a
    // null check.
    ASSERT_EQ(map.blocks.size(), 25u);
    EXPECT_EQ(CountOf(map, BlockType::Plaza), 1);
    EXPECT_EQ(CountOf(map, BlockType::Park), 1);
    EXPECT_EQ(CountOf(map, BlockType::Market), 1);
    EXPECT_EQ(CountOf(map, BlockType::Buildings), 22);
    EXPECT_EQ(map.BlockAt({0, 0})->type, BlockType::Plaza);
    EXPECT_EQ(map.BlockAt({80, 80})->type, BlockType::Park);
    EXPECT_EQ(map.BlockAt({-80, -80})->type, BlockType::Market);
    // x = 40 is halfway between the block centres at 0 and 80.
    EXPECT_EQ(map.BlockAt({40, 0}), nullptr) << "a street";
    for (const CityBlock& block : map.blocks) {
        if (block.type != BlockType::Buildings) {
            EXPECT_TRUE(block.buildings.empty()) << BlockTypeName(block.type);
            continue;
        }
        ASSERT_FALSE(block.buildings.empty());
        for (const CityBuilding& b : block.buildings) {
            // Inside the block's pavement ring.
            EXPECT_GE(b.min.x, block.center.x - 26.0f);
            // Here y is the world z. Buildings keep within 26 m of the block's centre, and the
            // pavement ring lies outside that.
            EXPECT_LE(b.max.y, block.center.y + 26.0f);
            EXPECT_GE(b.height, 10.0f);
        }
    }
    int lamps = 0, trees = 0;
    for (const CityProp& prop : map.props) {
        lamps += prop.type == PropType::Lamp ? 1 : 0;
        trees += prop.type == PropType::Tree ? 1 : 0;
        EXPECT_NE(map.BlockAt(prop.at), nullptr) << "props stand on blocks";
    }
    // Each block has its own 4 corner lamps and 4 mid-side lamps, 8 in all, and 25 blocks make
    // 200; neighbouring blocks do not share them.
    EXPECT_EQ(lamps, 25 * 4 * 2) << "a lamp at each corner and halfway along every side";
    EXPECT_GE(trees, 15);
    EXPECT_GT(map.skyline.count, 0);
}

TEST(CityMap, GroundHeightIsStreetPavementOrRoof) {
    const CityMap& map = City();
    // Picks the second building of this block by its place in the file. It must cover the block's
    // centre, because the roof is looked up at (-80, 160) below.
    const CityBuilding& tower = map.BlockAt({-80, 160})->buildings[1];
    // Buildings stand on the raised block, not at street level, so the kerb height is added to the
    // building's own.
    const float roof = map.kerb + tower.height;
    EXPECT_FLOAT_EQ(map.GroundHeight({40, 0}, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(map.GroundHeight({0, 0}, 5.0f), map.kerb);
    // The last argument is the height the question is asked from. Above the roof the answer is the
    // roof; from 5 m, under the same roof, it is the pavement, so something at street level is not
    // lifted onto the building.
    EXPECT_FLOAT_EQ(map.GroundHeight({-80, 160}, roof + 3.0f), roof);
    EXPECT_FLOAT_EQ(map.GroundHeight({-80, 160}, 5.0f), map.kerb) << "below the roof";
}

TEST(CityNavigation, StreetsAndOpenBlocksWalkableBuildingsBlocked) {
    const CityMap& map = City();
    const engine::NavGrid grid(CityBuilder::Navigation(map));
    struct Case {
        glm::vec2 at;
        const char* area;  // nullptr: blocked
    };
    // The points are picked by their offset from a block centre. (188, 150) is 28 m east of the
    // centre at 160, just outside the 26 m building limit, so it is pavement. (-150, 131.5) is
    // 28.5 m south of its centre, likewise pavement. (200, -200) is 40 m beyond the outermost
    // centres, on the outer street.
    const Case cases[] = {
        {{0, 0}, kCityAreaPlaza},
        {{12, -20}, kCityAreaPlaza},
        {{80, 70}, kCityAreaPark},
        {{-80, -80}, kCityAreaMarket},
        {{40, 0}, kCityAreaRoad},
        {{0, 40}, kCityAreaRoad},
        {{-120, 77}, kCityAreaRoad},
        {{200, -200}, kCityAreaRoad},
        {{188, 150}, kCityAreaPavement},
        {{-150, 131.5f}, kCityAreaPavement},
        {{160, 160}, nullptr},
        {{-80, 160}, nullptr},
        {{-160, 0}, nullptr},
        {{145, -95}, nullptr},
        {{0, -80}, nullptr},
        {{100, 0}, nullptr},
        {{240, 0}, nullptr} /* beyond the map */,
    };
    for (const Case& c : cases) {
        const glm::ivec2 cell = grid.CellOf(c.at);
        if (!c.area) {
            // Compares the area itself with kBlocked, since a failed Walkable test would not tell
            // a blocked cell from one whose area the mask leaves out.
            EXPECT_EQ(grid.AreaAt(cell), engine::NavGrid::kBlocked) << c.at.x << ", " << c.at.y;
            continue;
        }
        ASSERT_TRUE(grid.Walkable(cell, engine::kAllAreas)) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(grid.AreaAt(cell), grid.AreaId(c.area)) << c.at.x << ", " << c.at.y;
    }
    // Every building block is blocked all over inside its pavement.
    for (const CityBlock& block : map.blocks) {
        if (block.type != BlockType::Buildings) continue;
        // Nine steps on each axis give 81 samples per block. They cover gaps between buildings
        // too, so those must be closed to walkers as well. Multiples of 6 are exact in float, so
        // the loop does reach 24.
        for (float dx = -24.0f; dx <= 24.0f; dx += 6.0f)
            for (float dz = -24.0f; dz <= 24.0f; dz += 6.0f)
                EXPECT_FALSE(grid.WalkableAt(block.center + glm::vec2(dx, dz), engine::kAllAreas))
                    << block.center.x + dx << ", " << block.center.y + dz;
    }
}

TEST(CityNavigation, StreetLampsAndTreesAreObstacles) {
    const CityMap& map = City();
    const engine::NavGrid grid(CityBuilder::Navigation(map));
    for (const CityProp& prop : map.props) {
        // Other kinds of prop are skipped, so this test makes no demand on whether they block the
        // way.
        if (prop.type != PropType::Lamp && prop.type != PropType::Tree) continue;
        EXPECT_FALSE(grid.WalkableAt(prop.at, engine::kAllAreas)) << prop.at.x << ", " << prop.at.y;
    }
}

// Parses the shipped file anew, lets `spoil` change it, and loads the result, so no case sees
// another's damage. Returns the loader's message, or an empty string if the damaged file was
// accepted, which then fails the caller's comparison. Exceptions other than LevelError pass
// through to the test.
std::string ErrorOf(const std::function<void(nlohmann::json&)>& spoil) {
    nlohmann::json json = nlohmann::json::parse(ReadCityFile());
    spoil(json);
    try {
        CityMap::Load(json.dump(), "City.json");
    } catch (const LevelError& error) {
        return error.what();
    }
    return "";
}

TEST(CityMap, MalformedFilesAreRefusedNamingFileAndPlace) {
    struct Case {
        std::function<void(nlohmann::json&)> spoil;
        const char* message;
    };
    // The indices refer to the order of entries in City.json: blocks[0] has the "quad" layout, and
    // blocks[12] is the plaza in the middle. Reordering the file means updating these cases.
    const Case cases[] = {
        {[](nlohmann::json& j) { j["blocks"][3]["type"] = "parc"; },
         "City.json: blocks[3]: unknown block type \"parc\""},
        {[](nlohmann::json& j) { j["blocks"][0]["facades"][1] = "sandd"; },
         "City.json: blocks[0]: \"facades\"[1]: unknown facade \"sandd\""},
        {[](nlohmann::json& j) { j["blocks"][0]["heights"].erase(0); },
         "City.json: blocks[0]: layout \"quad\" needs 4 \"heights\" and 4 \"facades\""},
        {[](nlohmann::json& j) { j["blocks"][2]["heights"][1] = "tall"; },
         "City.json: blocks[2]: \"heights\"[1] must be a height from 3 to 300 m"},
        {[](nlohmann::json& j) { j["blocks"][5]["layout"] = "castle"; },
         "City.json: blocks[5]: unknown layout \"castle\""},
        {[](nlohmann::json& j) {
             // 5 m off the nearest valid centre, x = -80.
             j["blocks"][1]["at"] = {-75, 160};
         },
         "City.json: blocks[1]: \"at\" is not a block centre of the grid"},
        {[](nlohmann::json& j) {
             // A valid centre this time, but one that an earlier entry already holds.
             j["blocks"][1]["at"] = {-160, 160};
         },
         "City.json: blocks[1]: a second block at the same place"},
        {[](nlohmann::json& j) { j["blocks"].erase(24); },
         "City.json: \"blocks\" must list all 25 blocks of the grid (24 listed)"},
        {[](nlohmann::json& j) { std::swap(j["blocks"][12]["type"], j["blocks"][8]["type"]); },
         "City.json: the middle block (0, 0) must be the plaza"},
        {[](nlohmann::json& j) { j["colors"].erase("grass"); },
         "City.json: colors: missing \"grass\""},
        {[](nlohmann::json& j) { j["colors"]["asphalt"] = "#33GG44"; },
         "City.json: colors: \"asphalt\" must be a colour \"#RRGGBB\""},
        {[](nlohmann::json& j) { j["facades"]["teal"].erase("window"); },
         "City.json: facades.teal: missing \"window\""},
        {[](nlohmann::json& j) {
             j["layouts"]["pair"][1]["size"] = {52, 40};
         },
         "City.json: layouts.pair[1]: the building leaves the block inside its pavement"},
        {[](nlohmann::json& j) { j["props"][0]["type"] = "statue"; },
         "City.json: props[0]: unknown prop type \"statue\""},
        {[](nlohmann::json& j) {
             j["props"][0]["at"] = {40, 0};
         },
         "City.json: props[0]: \"at\" is on a street"},
        {[](nlohmann::json& j) {
             // Offset by (-10, -10) from the block centre at (-160, 160), which puts it within one
             // of the four buildings there.
             j["props"][0]["at"] = {-170, 150};
         },
         "City.json: props[0]: \"at\" is inside a building"},
        {[](nlohmann::json& j) {
             // Street props are placed relative to block centres. As a world position (-20, 20)
             // would be on the plaza, which has no buildings; as an offset it falls into a
             // building on other blocks.
             j["streetProps"][1]["at"] = {-20, 20};
         },
         "City.json: streetProps[1]: \"at\" is inside a building"},
        {[](nlohmann::json& j) { j["fog"]["end"] = 10; },
         "City.json: fog: \"start\" must be at least 0 and below \"end\""},
        {[](nlohmann::json& j) { j["grid"]["blocks"] = 4; },
         "City.json: grid: \"blocks\" must be an odd number"},
        {[](nlohmann::json& j) { j.erase("sun"); }, "City.json: missing \"sun\""},
        {[](nlohmann::json& j) { j["skyline"].erase("facades"); },
         "City.json: skyline: \"facades\" must name at least one facade"},
        {[](nlohmann::json& j) { j["skyline"]["inner"] = 100; },
         "City.json: skyline: \"inner\" must lie beyond the streets"},
        {[](nlohmann::json& j) { j["skyline"]["inner"] = 220; },
         "City.json: skyline: \"inner\" must lie beyond the streets and the edge walls (230 m)"},
        {[](nlohmann::json& j) { j["edge"]["at"] = 150; },
         "City.json: edge: \"at\" must be from 210 to 290 m"},
        {[](nlohmann::json& j) { j["edge"]["at"] = "far"; },
         "City.json: edge: \"at\" must be a number"},
        {[](nlohmann::json& j) { j["edge"]["height"] = 40; },
         "City.json: edge: \"height\" must be above the highest roof (61 m)"},
        {[](nlohmann::json& j) { j["edge"]["thickness"] = 0.2; },
         "City.json: edge: \"thickness\" must be from 1 to 200 m"},
        {[](nlohmann::json& j) { j["edge"] = 210; }, "City.json.edge: expected an object"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.spoil);
        // The expected text needs to match only the start of the message. With "inner" at 100, for
        // instance, the case gives just the first part and leaves the rest of the sentence open,
        // while the case with 220 also pins the 230 m limit.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error << "\nwant: " << c.message;
    }
    // Cut-off text cannot go through ErrorOf, which dumps a parsed document and so hands over
    // valid JSON. ADD_FAILURE is needed because a load that throws nothing would otherwise pass
    // unnoticed.
    try {
        CityMap::Load("{\"grid\": ", "City.json");
        ADD_FAILURE() << "broken JSON loaded";
    } catch (const LevelError& error) {
        EXPECT_STREQ(error.what(), "City.json: not valid JSON");
    }
}

}  // namespace
