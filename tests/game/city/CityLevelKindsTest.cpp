/*
 * Builds the city and its pedestrians from JSON level entries in a running test engine, then
 * checks what comes out: the object tree, colliders, meshes, navigation grid and refusal messages.
 * The tests that need a crowd or its error messages spawn the city first, because pedestrians are
 * placed on the navigation grid that the city sets up. The number passed to SpawnError is the
 * entry's index in the level, and it comes back in the message as things[N].
 */
#include <string>

#include "CityTestWorld.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/city/CityBuilder.h"
#include "game/gameplay/city/CivilianScript.h"

namespace {

constexpr const char* kCity = R"({"kind": "city", "map": "levels/City.json"})";

class CityLevelKinds : public CityTestWorld {};

TEST_F(CityLevelKinds, TheCityBuildsGroundBlocksCollidersAndTheNavigationGrid) {
    engine::GameObject* city = Spawn(kCity);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->name, "City");
    engine::GameObject* ground = engine.Find("City/Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_TRUE(ground->CompareTag(GameTags::Floor));
    EXPECT_EQ(ground->layer, GameTags::GroundLayer);

    int blocks = 0, slabs = 0, buildings = 0;
    for (engine::GameObject* child : city->transform().children()) {
        // rfind with start position 0 can match at the very beginning and nowhere else, so
        // comparing with 0 is a "starts with" test.
        const bool slab = child->name.rfind("Slab (", 0) == 0;
        const bool building = child->name.rfind("Building (", 0) == 0;
        if (child->name.rfind("Block (", 0) == 0) {
            ++blocks;
            EXPECT_TRUE(child->CompareTag(GameTags::Floor)) << child->name;
        }
        // Blocks have had their tag checked above; they and other children such as the ground are
        // left out of the one-collider rule below.
        if (!slab && !building) continue;
        // One box per slab and per building, whatever the windows; all ground to stand on.
        slabs += slab ? 1 : 0;
        buildings += building ? 1 : 0;
        EXPECT_TRUE(child->CompareTag(GameTags::Floor)) << child->name;
        EXPECT_EQ(child->layer, GameTags::GroundLayer) << child->name;
        EXPECT_EQ(child->GetComponents<engine::BoxCollider>().size(), 1u) << child->name;
    }
    EXPECT_EQ(slabs, 25);
    // 6 * 4 + (5 + 4) * 3 + (4 + 3) * 2 = 24 + 27 + 14 = 65, spread over 22 building blocks.
    EXPECT_EQ(buildings, 65) << "6 quads of 4, 5 mixed and 4 rows of 3, 4 towers and 3 pairs of 2";
    EXPECT_EQ(blocks, 25);
    // The slabs and buildings account for 25 + 65 = 90 boxes, which leaves at most 109 for
    // everything else in the city.
    EXPECT_LT(city->GetComponentsInChildren<engine::BoxCollider>().size(), 200u)
        << "the physics syncs every collider each step";
    EXPECT_NE(engine.Find("City/Block (0, 0)"), nullptr);

    // Cheap to draw: a few dozen merged meshes, modest triangles.
    size_t triangles = 0;
    const auto renderers = city->GetComponentsInChildren<engine::MeshRenderer>();
    for (const engine::MeshRenderer* r : renderers) {
        // Stops the test here on a missing mesh, since the next line dereferences it.
        ASSERT_TRUE(r->mesh);
        triangles += r->mesh->triangleCount();
        EXPECT_EQ(r->material.texture, renderers.front()->material.texture) << "one atlas";
    }
    EXPECT_LE(renderers.size(), 32u);
    EXPECT_LT(triangles, 120000u);

    const auto* world = engine.Service<engine::NavigationWorld>();
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->grid().WalkableAt({0, 0}, engine::kAllAreas));
    // (160, 160) is the centre of a corner block filled with buildings.
    EXPECT_FALSE(world->grid().WalkableAt({160, 160}, engine::kAllAreas));
    // An enemy can walk from the plaza to the park round the buildings.
    engine::NavPath path;
    ASSERT_TRUE(engine.Service<engine::NavigationWorld>()->FindPath({0, 0}, {80, 80},
                                                                    engine::kAllAreas, path));
    EXPECT_TRUE(path.complete);
}

TEST_F(CityLevelKinds, ACrowdSpawnsOnPedestrianGroundAndStaysThere) {
    Spawn(kCity);
    // The 90 m square reaches past the plaza onto the streets, for example at (40, 0), so walkers
    // placed without regard to the kind of ground could land on a road.
    engine::GameObject* crowd =
        Spawn(R"({"kind": "pedestrians", "count": 20, "area": [[-45, -45], [45, 45]]})", 1);
    ASSERT_NE(crowd, nullptr);
    ASSERT_EQ(crowd->transform().childCount(), 20u);
    const engine::NavGrid& grid = engine.Service<engine::NavigationWorld>()->grid();
    // Road is left out of the mask on purpose: a walker standing on a street counts as a failure
    // here, although the grid itself lets one walk there.
    const engine::AreaMask walkable =
        grid.MaskOf({kCityAreaPavement, kCityAreaPlaza, kCityAreaPark, kCityAreaMarket});
    for (engine::GameObject* walker : crowd->transform().children()) {
        const glm::vec3 at = walker->transform().position();
        EXPECT_TRUE(grid.WalkableAt({at.x, at.z}, walkable)) << at.x << ", " << at.z;
    }
    Seconds(6.0);
    for (engine::GameObject* walker : crowd->transform().children()) {
        const glm::vec3 at = walker->transform().position();
        // Looser than the check at spawn time: once walking, a pedestrian passes if allowed ground
        // lies within 1.5 m, even when its own cell is not allowed.
        EXPECT_TRUE(grid.NearestWalkable({at.x, at.z}, walkable, 1.5f).has_value())
            << "strayed to " << at.x << ", " << at.z;
        EXPECT_GT(at.y, 0.05f) << "stands on the raised pavement";
        EXPECT_LT(at.y, 0.4f);
    }
}

TEST_F(CityLevelKinds, BadEntriesAreRefusedNamingThePlace) {
    // Has to run before the city is spawned below, because it expects that no navigation grid
    // exists yet.
    EXPECT_EQ(SpawnError(R"({"kind": "pedestrians", "count": 3, "area": [[0, 0], [9, 9]]})", 2),
              "Level1.json: things[2]: no navigation grid: the \"city\" must come before the "
              "pedestrians");
    EXPECT_EQ(SpawnError(R"({"kind": "city", "map": "levels/Nowhere.json"})"),
              "Level1.json: things[0]: cannot read the map \"levels/Nowhere.json\"");
    // From here on a grid exists, so the entries below get past that first check and fail on their
    // own fields.
    Spawn(kCity);
    struct Case {
        const char* json;
        const char* message;
    };
    // Each entry has one fault. The area from (150, 150) to (170, 170) is well formed but lies
    // wholly within the built-up part of the block at (160, 160).
    const Case cases[] = {
        {R"({"kind": "pedestrians", "count": -1, "area": [[0, 0], [9, 9]]})",
         "Level1.json: things[1]: \"count\" must be from 0 to 200"},
        {R"({"kind": "pedestrians", "count": 2.5, "area": [[0, 0], [9, 9]]})",
         "Level1.json: things[1]: \"count\" must be a whole number"},
        {R"({"kind": "pedestrians", "count": 2, "area": [[0, 0]]})",
         "Level1.json: things[1]: \"area\" must be two corners [[x0, z0], [x1, z1]]"},
        {R"({"kind": "pedestrians", "count": 2, "area": [[0, 0], [9]]})",
         "Level1.json: things[1]: \"area\"[1] must be [x, z] or [x, y, z]"},
        {R"({"kind": "pedestrians", "count": 2, "area": [[150, 150], [170, 170]]})",
         "Level1.json: things[1]: no pavement, plaza, park or market ground inside \"area\""},
        {R"({"kind": "pedestrians", "count": 2, "area": [[0, 0], [9, 9]], "speed": -2})",
         "Level1.json: things[1]: \"speed\" must be from 0 to 10"},
    };
    for (const Case& c : cases) EXPECT_EQ(SpawnError(c.json, 1), c.message);
    EXPECT_EQ(engine.Find("Pedestrians"), nullptr) << "a refused crowd leaves nothing behind";
}

}  // namespace
