// The city's picture on the HUD's minimap: what each part of the map looks
// like on it, and that it lines up with the markers on the minimap.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "CityTestWorld.h"
#include "engine/effects/Minimap.h"
#include "engine/effects/MinimapGround.h"
#include "engine/effects/MinimapMarker.h"
#include "game/gameplay/city/CityBuilder.h"
#include "game/gameplay/city/CityMinimap.h"

namespace {

// Read and parsed on the first call, then shared by the tests here; the lambda lets the map be
// const although it takes several steps to load.
const CityMap& City() {
    static const CityMap map = [] {
        std::ifstream file(std::string(BRAWN_CONTENT_DIR) + "/levels/City.json");
        std::stringstream text;
        text << file.rdbuf();
        return CityMap::Load(text.str(), "City.json");
    }();
    return map;
}

// Rounds instead of cutting off, so that a colour of 0.01 becomes 3 (from 2.55) and not 2.
glm::ivec3 Rgb(glm::vec3 color) {
    return glm::ivec3(glm::round(color * 255.0f));
}

// Drops alpha, so the comparisons below look at colour alone.
glm::ivec3 Rgb(glm::u8vec4 pixel) {
    return {pixel.r, pixel.g, pixel.b};
}

// Turns a colour into text such as "51,102,0", so a failed comparison prints values that can be
// read.
std::string Text(glm::ivec3 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

TEST(CityMinimap, EachPartOfTheMapShowsInItsColour) {
    const CityMap& map = City();
    const engine::Image picture = CityMinimap::Paint(map);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture.width, picture.height);
    // The picture has to reach from -edge.at to +edge.at. At the lowest edge the loader accepts,
    // 210 m, that means at least 420 pixels.
    EXPECT_GE(picture.width, static_cast<int>(2.0f * map.edge.at)) << "a pixel a metre at least";

    const CityBuilding& tower = map.BlockAt({-80, 160})->buildings[1];
    const CityBuilding& row = map.BlockAt({-80, -160})->buildings[0];  // "row"
    struct Case {
        const char* what;
        glm::vec2 at;
        glm::vec3 color;
    };
    // The two street points lie 5 m off the middle of their streets, which run along x = 40 and z
    // = -200. The last three go outwards across the edge: 0.3 m past it is the barrier, 2 m past
    // it pavement, and 6 m past it open land.
    const Case cases[] = {
        {"a lane of a street", {45, 0}, map.Color("asphalt")},
        {"a lane of the outer street", {-80, -205}, map.Color("asphalt")},
        {"a pavement", {188, 150}, map.Color("pavement")},
        {"the plaza", {12, -20}, map.Color("plaza")},
        {"the park", {70, 70}, map.Color("grass")},
        {"the market square", {-70, -75}, map.Color("market")},
        {"a tall tower", {-80, 160}, map.facades[tower.facade].roof},
        {"a low building", (row.min + row.max) * 0.5f, map.facades[row.facade].roof},
        {"the barrier where the city ends", {0, -map.edge.at - 0.3f}, map.Color("crossing")},
        {"the pavement beyond it", {map.edge.at + 2.0f, 50}, map.Color("pavement")},
        {"the land beyond the edge", {map.edge.at + 6.0f, 0}, map.Color("ground")},
    };
    for (const Case& c : cases) {
        const glm::ivec2 pixel = CityMinimap::PixelOf(map, c.at);
        EXPECT_EQ(Text(Rgb(picture.Pixel(pixel.x, pixel.y))), Text(Rgb(c.color))) << c.what;
    }
    // Street and block differ, and buildings side by side stay apart by a darker rim.
    const glm::ivec2 street = CityMinimap::PixelOf(map, {40, 0});
    const glm::ivec2 block = CityMinimap::PixelOf(map, {80, -60});
    EXPECT_NE(Text(Rgb(picture.Pixel(street.x, street.y))),
              Text(Rgb(picture.Pixel(block.x, block.y))));
    const CityBuilding& west = map.BlockAt({-160, 160})->buildings[0];  // "quad": four touching
    // Samples 0.2 m inside the east wall, halfway along it, where this building touches its
    // neighbour. Without a rim this pixel would have the plain roof colour and the two roofs would
    // run together.
    const glm::ivec2 seam =
        CityMinimap::PixelOf(map, {west.max.x - 0.2f, (west.min.y + west.max.y) * 0.5f});
    EXPECT_NE(Text(Rgb(picture.Pixel(seam.x, seam.y))), Text(Rgb(map.facades[west.facade].roof)));
}

class CityOnTheMinimap : public CityTestWorld {};

// Works out where the tower appears on screen in two independent ways, through the ground picture
// and through a marker at the same world position, and requires them to agree as the hero turns.
TEST_F(CityOnTheMinimap, ThePictureLinesUpWithTheMarkers) {
    CityBuilder::Build(engine, City(), nullptr);
    engine::GameObject* hero = engine.CreateGameObject("Hero");
    // The hero stands 20 m away from the spot on each axis. Were both at one place, turning the
    // hero would not move the marker and a wrong rotation would go unseen.
    hero->transform().SetPosition({-60.0f, 0.0f, 140.0f});
    engine::GameObject* spot = engine.CreateGameObject("Spot");
    spot->transform().SetPosition({-80.0f, 0.0f, 160.0f});  // on the tall tower
    spot->AddComponent<engine::MinimapMarker>();
    auto* minimap = engine.CreateGameObject("Minimap")->AddComponent<engine::Minimap>();
    minimap->target = hero;
    const engine::MinimapGround* ground = engine.FindObjectOfType<engine::MinimapGround>();
    ASSERT_NE(ground, nullptr);
    ASSERT_TRUE(ground->ready());
    const auto& texture = ground->picture;
    // Where the tower's middle lies on the picture: its top row is the +Z edge.
    const glm::vec2 span = ground->worldMax - ground->worldMin;
    // v is measured down from worldMax.y because rows run from +Z to -Z. With bounds of -240 to
    // 240, for example, u would be 160 / 480 = 0.33 and v 80 / 480 = 0.17.
    const glm::vec2 uv((-80.0f - ground->worldMin.x) / span.x,
                       (ground->worldMax.y - 160.0f) / span.y);
    const glm::ivec2 pixel = CityMinimap::PixelOf(City(), {-80.0f, 160.0f});
    // Pixel n covers n to n + 1, so a tolerance of 0.5 round its middle means the point must fall
    // within the very pixel the painter used.
    EXPECT_NEAR(uv.x * texture->width, pixel.x + 0.5f, 0.5f) << "the painter's pixel";
    EXPECT_NEAR(uv.y * texture->height, pixel.y + 0.5f, 0.5f);

    // Right angles alone could hide a mistake in the rotation, so 35 and 200 degrees are tried
    // too.
    for (float yaw : {0.0f, 35.0f, 90.0f, 200.0f}) {
        hero->transform().SetEulerAngles({0.0f, yaw, 0.0f});
        Step();
        // A fresh list on each pass keeps the item positions used below the same.
        engine::DrawList2D layer;
        minimap->Draw(layer, {1280, 720});
        // Must stop on a mismatch, because items 2 and 4 are read by position next, and std::get
        // throws if an item is not a Quad2D.
        ASSERT_EQ(layer.items().size(), 5u) << "border, background, picture, outline, marker";
        const auto& picture = std::get<engine::Quad2D>(layer.items()[2]);
        const auto& marker = std::get<engine::Quad2D>(layer.items()[4]);
        ASSERT_EQ(picture.image, texture);
        // The third component is 1 so that the transform's translation applies. The marker's own
        // position is taken as its local origin in the same way.
        const glm::vec3 onPicture =
            picture.transform * glm::vec3(picture.rect.x + uv.x * picture.rect.width,
                                          picture.rect.y + uv.y * picture.rect.height, 1.0f);
        const glm::vec3 onMarker = marker.transform * glm::vec3(0.0f, 0.0f, 1.0f);
        EXPECT_NEAR(onPicture.x, onMarker.x, 0.05f) << "yaw " << yaw;
        EXPECT_NEAR(onPicture.y, onMarker.y, 0.05f) << "yaw " << yaw;
    }
}

}  // namespace
