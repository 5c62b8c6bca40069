// The minimap: where markers show for a known layout, the saved view height,
// removal at once or by fading, and what it submits to the 2D layer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/effects/Minimap.h"
#include "engine/effects/MinimapGround.h"
#include "engine/effects/MinimapMarker.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace engine;

// The fade test counts in these frames: 60 of them make one second, so 30 frames take a one-second
// fade half way.
constexpr double kFrame = 1.0 / 60.0;

// A hero, in-memory settings and helpers that place markers around the hero. Positions are checked
// in map units: the middle of the map is 0 and its edges are at -1 and 1, so with the default 80 m
// half view, 40 m is 0.5.
class MinimapTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the move, which leaves the unique_ptr empty. The engine owns
    // the storage from then on, and `storage` only looks into it to read the saved document. The
    // hero stands at x 100, z 50, so what a marker shows is its offset from there and not its
    // world position.
    MinimapTest() {
        auto memory = std::make_unique<MemorySettingsStorage>();
        storage = memory.get();
        engine.SetSettingsStorage(std::move(memory));
        hero = engine.CreateGameObject("Hero");
        hero->transform().SetPosition({100.0f, 0.0f, 50.0f});
    }

    // The object is placed before the marker component is added, so the marker starts out at its
    // final position.
    MinimapMarker* Marker(const std::string& name, glm::vec3 position) {
        GameObject* object = engine.CreateGameObject(name);
        object->transform().SetPosition(position);
        return object->AddComponent<MinimapMarker>();
    }
    /// A minimap on the hero, 80 m up with a 90° view: it shows 80 m each way.
    Minimap* AddMinimap() {
        // The target and the angle are set after AddComponent but before any frame runs, so the
        // first frame already uses them. The height is left at its default, which the saved height
        // test relies on.
        Minimap* map = engine.CreateGameObject("Minimap")->AddComponent<Minimap>();
        map->target = hero;
        map->fieldOfView = 90.0f;
        return map;
    }
    // Returns the first icon of the marker, or null when the map shows none. A marker with a
    // pointer has two entries and the icon comes before the pointer, so this finds the icon. The
    // result points into the map's own list, so look it up again after each frame.
    const MinimapIcon* IconOf(const Minimap& map, const MinimapMarker* marker) const {
        for (const MinimapIcon& icon : map.icons())
            if (icon.marker == marker) return &icon;
        return nullptr;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }

    Engine engine;
    MemorySettingsStorage* storage = nullptr;
    GameObject* hero = nullptr;
};

// Both axes use EXPECT, so one failure does not hide the other. The tolerance is absolute, about
// 0.016 px on the 324 px map of the drawing tests.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// Distances are relative to the hero at (100, 50) and divided by the 80 m half view. Far is 200 m
// east, or 2.5 units, which is outside the map. Mission is 200 m north, also 2.5, but is clamped
// to the border.
TEST_F(MinimapTest, MarkersShowWhereTheWorldLayoutPutsThemAroundTheHero) {
    MinimapMarker* east = Marker("East", {140.0f, 0.0f, 50.0f});
    MinimapMarker* south = Marker("South", {100.0f, 0.0f, 10.0f});
    MinimapMarker* edge = Marker("Edge", {60.0f, 0.0f, 130.0f});
    MinimapMarker* far = Marker("Far", {300.0f, 0.0f, 50.0f});
    MinimapMarker* mission = Marker("Mission", {100.0f, 0.0f, 250.0f});
    mission->clampToBorder = true;
    MinimapMarker* block = Marker("Block", {100.0f, 0.0f, 90.0f});
    block->worldSize = {40.0f, 20.0f};
    Minimap* map = AddMinimap();  // after the markers: it collects them

    struct Case {
        float heroYaw;
        const MinimapMarker* marker;
        glm::vec2 expected;
    };
    // Worked from the offsets: Edge is 40 m west and 80 m north, so (-40/80, 80/80) = (-0.5, 1),
    // exactly on the border and still shown. Mission stops at 1 - 0.08/2 = 0.96. At yaw 90 the
    // whole layout turns a quarter left, so north, where Mission lies, ends up on the left.
    const Case cases[] = {
        {0.0f, east, {0.5f, 0.0f}},       {0.0f, south, {0.0f, -0.5f}}, {0.0f, edge, {-0.5f, 1.0f}},
        {0.0f, mission, {0.0f, 0.96f}},  // kept on the edge, inside by half its icon
        {0.0f, block, {0.0f, 0.5f}},      {90.0f, east, {0.0f, 0.5f}},  // facing east, east is up
        {90.0f, south, {0.5f, 0.0f}},                                   // and south is on the right
        {90.0f, mission, {-0.96f, 0.0f}},
    };
    for (const Case& c : cases) {
        // The yaw is set before the frame because the icons are worked out while the frame runs.
        hero->transform().SetEulerAngles({0.0f, c.heroYaw, 0.0f});
        Frames(1);
        const MinimapIcon* icon = IconOf(*map, c.marker);
        const std::string what =
            c.marker->gameObject().name + " at yaw " + std::to_string(c.heroYaw);
        // ASSERT, because the next line dereferences the icon.
        ASSERT_NE(icon, nullptr) << what;
        ExpectNear(icon->position, c.expected, what);
    }
    EXPECT_EQ(IconOf(*map, far), nullptr) << "out of view and not kept on the edge";
    hero->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    Frames(1);
    // Sizes use the same units as positions, where the full map is 2 wide: 40/80 = 0.5 and 20/80 =
    // 0.25. A marker without a worldSize keeps its 0.08 whatever the view covers.
    ExpectNear(IconOf(*map, block)->size, {0.5f, 0.25f},
               "a 40 x 20 m block is a quarter of the 160 m view");
    ExpectNear(IconOf(*map, east)->size, {0.08f, 0.08f}, "icons keep their size");
}

// The hero's own marker gives two icons, first the icon and then its pointer. With north up the
// icon carries the hero's heading; with a turning map the heading cancels out.
TEST_F(MinimapTest, TheHeroIconTurnsAndPointsWhenTheMapKeepsNorthUp) {
    MinimapMarker* self = hero->AddComponent<MinimapMarker>();
    self->rotateWithObject = true;
    // The pointer sits three quarters of the icon size ahead of the centre, so 0.1 gives the 0.075
    // expected below.
    self->iconSize = 0.1f;
    Minimap* map = AddMinimap();
    map->rotateWithTarget = false;
    hero->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    Frames(1);
    // ASSERT, because the two entries are read by index right after.
    ASSERT_EQ(map->icons().size(), 2u) << "the icon and its pointer";
    const MinimapIcon& icon = map->icons()[0];
    const MinimapIcon& pointer = map->icons()[1];
    ExpectNear(icon.position, {0.0f, 0.0f}, "the hero is in the middle");
    // Turning clockwise on the map is positive: 90° to the east gives +π/2.
    EXPECT_NEAR(icon.rotation, std::numbers::pi_v<float> / 2.0f, 1e-5f);
    ExpectNear(pointer.position, {0.075f, 0.0f}, "the pointer is ahead, to the east");

    // The hero still faces east. The change takes effect in the next frame: the map turns by the
    // same 90°, so the icon's rotation is 90 - 90 = 0 and ahead is up.
    map->rotateWithTarget = true;
    Frames(1);
    EXPECT_NEAR(map->icons()[0].rotation, 0.0f, 1e-5f) << "the map turns instead";
    ExpectNear(map->icons()[1].position, {0.0f, 0.075f}, "pointing up");
}

// Follows the height through the settings: default written, changed, clamped, then read back by a
// second minimap.
TEST_F(MinimapTest, TheViewHeightIsKeptUnderItsSavedKey) {
    MinimapMarker* east = Marker("East", {140.0f, 0.0f, 50.0f});
    Minimap* first = AddMinimap();
    Frames(1);
    // The fallback of -1 differs from the default, so reading 80 proves the map wrote the key
    // itself.
    EXPECT_EQ(engine.settings().GetFloat(Minimap::kHeightKey, -1.0f), 80.0f)
        << "the default height is written when the key is absent";
    first->SetHeight(40.0f);
    // Checked before any frame runs, so the save has to happen inside SetHeight.
    ASSERT_TRUE(storage->document);
    EXPECT_NE(storage->document->find("MinimapCameraHeight"), std::string::npos) << "saved at once";
    Frames(1);
    // East is 40 m away and the half view is now 40 m, so it lands on the border at 1.0 and is
    // still shown.
    ExpectNear(IconOf(*first, east)->position, {1.0f, 0.0f}, "40 m up the view reaches 40 m");

    first->SetHeight(1000.0f);
    EXPECT_EQ(first->height, 300.0f) << "clamped to maxHeight";
    // The clamped value is what gets stored, not the 1000 that was asked for.
    EXPECT_EQ(engine.settings().GetFloat(Minimap::kHeightKey), 300.0f);

    // The next level's minimap starts from the saved height.
    engine.settings().SetFloat(Minimap::kHeightKey, 60.0f);
    engine.settings().Save();
    // The frame between Destroy and the new minimap lets the first one go, so the two do not work
    // side by side on the same key.
    engine.Destroy(&first->gameObject());
    Frames(1);
    Minimap* next = AddMinimap();
    Frames(1);
    EXPECT_EQ(next->height, 60.0f);
    ExpectNear(IconOf(*next, east)->position, {40.0f / 60.0f, 0.0f}, "seen from 60 m");
}

// Here the map exists before the markers, the reverse of the layout test, so markers have to reach
// a map that is already there. RemoveFrom takes true to remove at once and false to fade.
TEST_F(MinimapTest, RemovingAtOnceOrByFadingAndMarkersOfInactiveObjects) {
    Minimap* map = AddMinimap();
    MinimapMarker* quick = Marker("Quick", {110.0f, 0.0f, 50.0f});
    MinimapMarker* slow = Marker("Slow", {120.0f, 0.0f, 50.0f});
    // One second is 60 frames, so each frame takes 1/60 off the alpha.
    slow->fadeSeconds = 1.0f;
    GameObject* waiting = engine.CreateGameObject("Wave");
    waiting->transform().SetPosition({100.0f, 0.0f, 70.0f});
    // Switched off before the marker is added, so the marker has not been active when the first
    // count is taken.
    waiting->SetActive(false);
    MinimapMarker* later = waiting->AddComponent<MinimapMarker>();
    Frames(1);
    EXPECT_EQ(map->markerCount(), 2u) << "an inactive enemy is not on the map";
    waiting->SetActive(true);
    Frames(1);
    EXPECT_EQ(map->markerCount(), 3u);
    EXPECT_NE(IconOf(*map, later), nullptr);

    // The object is kept by its own pointer because the marker component is about to be destroyed
    // while its object lives on.
    GameObject* quickObject = &quick->gameObject();
    EXPECT_TRUE(MinimapMarker::RemoveFrom(*quickObject, true));
    EXPECT_TRUE(MinimapMarker::RemoveFrom(slow->gameObject(), false));
    // No frame has run yet: the quick marker has already left the map, while the slow one still
    // counts as it fades. The component itself is gone only after the next frame.
    EXPECT_EQ(map->markerCount(), 2u) << "removed at once";
    Frames(1);
    EXPECT_EQ(quickObject->GetComponent<MinimapMarker>(), nullptr) << "the marker destroyed itself";
    EXPECT_FALSE(MinimapMarker::RemoveFrom(*quickObject, true)) << "nothing left to remove";
    const MinimapIcon* fading = IconOf(*map, slow);
    ASSERT_NE(fading, nullptr) << "still drawn while it fades";
    // One frame into the fade the alpha is 59/60, about 0.98, which lies between the two bounds.
    EXPECT_LT(fading->color.a, 1.0f);
    EXPECT_GT(fading->color.a, 0.9f);

    engine.time().timeScale = 0.0f;  // the fade runs in real time
    // With the frame above this makes 30 of 60 frames, so the alpha is 0.5. With timeScale at 0, a
    // fade on scaled time would have stayed near 0.98.
    Frames(29);
    ASSERT_NE(IconOf(*map, slow), nullptr);
    EXPECT_NEAR(IconOf(*map, slow)->color.a, 0.5f, 0.02f);
    // A mission point asks again every frame while its wave stays beaten: the fade goes on.
    EXPECT_TRUE(MinimapMarker::RemoveFrom(slow->gameObject(), false));
    Frames(1);
    // 31 frames are over, leaving 29/60, about 0.48. Had the second request restarted the fade,
    // the alpha would be back near 59/60.
    EXPECT_NEAR(IconOf(*map, slow)->color.a, 29.0f / 60.0f, 0.02f);
    // That makes 61 frames, one past the end of the fade. The marker left is the one on the
    // waiting object.
    Frames(30);
    EXPECT_EQ(IconOf(*map, slow), nullptr);
    EXPECT_EQ(map->markerCount(), 1u);

    // An inactive object's marker goes at once even without the flag.
    waiting->SetActive(false);
    EXPECT_TRUE(MinimapMarker::RemoveFrom(*waiting, false));
    Frames(1);
    EXPECT_EQ(waiting->GetComponent<MinimapMarker>(), nullptr);
}

// The map's side is 0.3 and its margin 0.03 of the shorter screen side: 324 and 32.4 px for 1080.
// Screen y grows downwards, so the bottom corner has the larger y.
TEST_F(MinimapTest, DrawsABorderABackgroundAndClippedIconsInItsCorner) {
    Marker("East", {140.0f, 0.0f, 50.0f});
    Minimap* map = AddMinimap();
    Frames(1);
    const glm::ivec2 screen(1920, 1080);
    const Rect area = map->ScreenArea(screen);
    EXPECT_NEAR(area.width, 324.0f, 1e-3f);
    EXPECT_NEAR(area.x, 1920.0f - 32.4f - 324.0f, 1e-3f);
    EXPECT_NEAR(area.y, 32.4f, 1e-3f);
    map->corner = MinimapCorner::BottomLeft;
    EXPECT_NEAR(map->ScreenArea(screen).x, 32.4f, 1e-3f);
    EXPECT_NEAR(map->ScreenArea(screen).y, 1080.0f - 32.4f - 324.0f, 1e-3f);
    map->corner = MinimapCorner::TopLeft;
    // Width and height are swapped, but the shorter side is still 1080, so the sizes do not
    // change.
    const Rect portrait = map->ScreenArea({1080, 1920});
    EXPECT_NEAR(portrait.width, 324.0f, 1e-3f) << "a phone held upright keeps the same map";
    EXPECT_NEAR(portrait.x, 32.4f, 1e-3f);
    EXPECT_NEAR(portrait.y, 32.4f, 1e-3f);
    // Back to the corner for which `area` was worked out, as the drawn positions are compared with
    // it below.
    map->corner = MinimapCorner::TopRight;

    DrawList2D layer;
    map->Draw(layer, screen);
    // Items are listed in drawing order, so the index tells the layer: 0 border, 1 background, 2
    // outline, 3 icon.
    ASSERT_EQ(layer.items().size(), 4u) << "border, background, the icon's outline, the icon";
    const auto& border = std::get<Quad2D>(layer.items()[0]);
    const auto& background = std::get<Quad2D>(layer.items()[1]);
    const auto& icon = std::get<Quad2D>(layer.items()[3]);
    // The border quad is 3 px wider than the map on each side.
    EXPECT_NEAR(border.rect.width, 324.0f + 6.0f, 1e-3f);
    EXPECT_EQ(background.color, map->backgroundColor);
    // Quads are centred on their local origin, so transforming (0, 0, 1) gives the centre on
    // screen. East is at 0.5 and one map unit is 324/2 = 162 px, hence 81 px right of the middle.
    const glm::vec3 centre = icon.transform * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(centre.x, area.x + 162.0f + 81.0f, 1e-3f) << "half way to the right edge";
    EXPECT_NEAR(centre.y, area.y + 162.0f, 1e-3f);
    EXPECT_NEAR(icon.rect.width, 0.08f * 162.0f, 1e-3f);
    ASSERT_TRUE(icon.clip);
    // The clip starts at the map's edge, not at the border's, so icons cannot cover the border.
    EXPECT_NEAR(icon.clip->x, area.x, 1e-3f);
}

/// The colour the layer's quads give a screen point: the last quad covering it (inside
/// its clip) wins; nothing when none does.
std::optional<glm::vec4> ColourAt(const DrawList2D& layer, glm::vec2 point) {
    // Runs through all items without stopping early, because a later quad is drawn over an earlier
    // one. Colours are not blended: a half faded quad gives its own colour and alpha.
    std::optional<glm::vec4> colour;
    for (const auto& item : layer.items()) {
        const auto* quad = std::get_if<Quad2D>(&item);
        if (!quad || (quad->clip && !quad->clip->Contains(point))) continue;
        // The clip is tested in screen pixels but the rect is in the quad's local space. The
        // inverse transform brings the point there, which also works for turned quads.
        const glm::vec3 local = glm::inverse(quad->transform) * glm::vec3(point, 1.0f);
        if (quad->rect.Contains({local.x, local.y})) colour = quad->color;
    }
    return colour;
}

// Samples the drawing at single points instead of counting quads, so it checks which colour ends
// up on top.
TEST_F(MinimapTest, EveryMarkerHasAThinDarkOutlineUnderItsOwnIcons) {
    MinimapMarker* east = Marker("East", {140.0f, 0.0f, 50.0f});
    east->color = {1.0f, 0.9f, 0.2f, 1.0f};  // a light mission yellow
    MinimapMarker* self = hero->AddComponent<MinimapMarker>();
    self->rotateWithObject = true;
    self->color = {0.3f, 0.9f, 0.3f, 1.0f};
    Minimap* map = AddMinimap();
    Frames(1);
    const glm::ivec2 screen(1920, 1080);
    const Rect area = map->ScreenArea(screen);
    const glm::vec2 middle = area.center();  // 162 px per minimap unit
    // The default icon is 0.08 wide, so half of it is 0.04 × 162 = 6.48 px.
    const float half = 0.04f * 162.0f;       // an icon's half side
    const glm::vec2 eastCentre = middle + glm::vec2(81.0f, 0.0f);
    DrawList2D layer;
    map->Draw(layer, screen);

    struct Case {
        const char* what;
        glm::vec2 point;
        glm::vec4 expected;
    };
    const glm::vec4 dark = map->outlineColor;
    // The outline is between 1 and 3 px thick: 7.48 px from the centre is dark, 9.48 px is
    // background. The pointer's centre is 0.75 × 0.08 × 162 = 9.72 px above the hero, outside the
    // hero's own 6.48 px, so the colour at -9.7 has to come from the pointer.
    const Case cases[] = {
        {"inside the marker", eastCentre, east->color},
        {"just outside its right edge", eastCentre + glm::vec2(half + 1.0f, 0.0f), dark},
        {"just above its top edge", eastCentre + glm::vec2(0.0f, -half - 1.0f), dark},
        {"past the outline", eastCentre + glm::vec2(half + 3.0f, 0.0f), map->backgroundColor},
        // The hero's pointer sits just ahead: its outline must not cut into the hero's icon.
        {"the hero's icon under its pointer's outline", middle + glm::vec2(0.0f, -4.0f), self->color},
        {"the pointer", middle + glm::vec2(0.0f, -9.7f), self->color},
        {"beside the hero", middle + glm::vec2(half + 1.0f, 0.0f), dark},
    };
    for (const Case& c : cases) {
        const std::optional<glm::vec4> colour = ColourAt(layer, c.point);
        ASSERT_TRUE(colour) << c.what;
        EXPECT_EQ(*colour, c.expected) << c.what;
    }
    EXPECT_LT(dark.r + dark.g + dark.b, 0.5f) << "the outline is dark";

    // The outline fades with its marker.
    east->Remove(false);
    // Half of whatever the marker's fade time is, so the test does not depend on the default.
    engine.Advance(east->fadeSeconds * 0.5);
    // The list is emptied before each new drawing, so the sample comes from that drawing alone.
    layer.Clear();
    map->Draw(layer, screen);
    const std::optional<glm::vec4> fading = ColourAt(layer, eastCentre + glm::vec2(half + 1.0f, 0.0f));
    ASSERT_TRUE(fading);
    EXPECT_NEAR(fading->a, dark.a * 0.5f, 0.05f);

    // No frame runs before the next Draw, so Draw itself reads this value. The sample is taken
    // beside the hero because the east marker is still fading.
    map->outlinePixels = 0.0f;
    layer.Clear();
    map->Draw(layer, screen);
    EXPECT_EQ(*ColourAt(layer, middle + glm::vec2(half + 1.0f, 0.0f)), map->backgroundColor)
        << "no outline when switched off";
}

// The picture is placed by its world rectangle and has to follow the same scale and turn as the
// markers.
TEST_F(MinimapTest, TheGroundPictureLiesUnderTheMarkersAndTurnsWithTheView) {
    MinimapMarker* east = Marker("East", {140.0f, 0.0f, 50.0f});
    GameObject* city = engine.CreateGameObject("City");
    auto* ground = city->AddComponent<MinimapGround>();
    // One plain colour is enough, as the test compares the image pointer and the quad's geometry,
    // not its pixels.
    ground->picture = std::make_shared<const PixelImage>(4, 4, glm::u8vec4{90, 90, 100, 255});
    ground->worldMin = {60.0f, 10.0f};  // 120 x 80 m round (120, 50), 20 m east of the hero
    ground->worldMax = {180.0f, 90.0f};
    Minimap* map = AddMinimap();  // after the picture: it picks it up
    Frames(1);
    ASSERT_EQ(map->ground(), ground);
    const glm::ivec2 screen(1920, 1080);
    const Rect area = map->ScreenArea(screen);
    const glm::vec2 middle(area.x + 162.0f, area.y + 162.0f);  // 162 px per minimap unit

    struct Case {
        float heroYaw;
        glm::vec2 pictureCentre;  // screen pixels
        glm::vec2 topEdgeMiddle;  // where the picture's +Z edge shows
    };
    // The centre is 20 m east: 20/80 × 162 = 40.5 px. The +Z edge is 40 m further north, 81 px up,
    // which is negative y. At yaw 90, east becomes up and north becomes left, so the same two
    // distances swap axes.
    const Case cases[] = {
        {0.0f, middle + glm::vec2(40.5f, 0.0f), middle + glm::vec2(40.5f, -81.0f)},
        // Facing east, east is up and north (+Z, the picture's top) on the left.
        {90.0f, middle + glm::vec2(0.0f, -40.5f), middle + glm::vec2(-81.0f, -40.5f)},
    };
    for (const Case& c : cases) {
        const std::string what = "yaw " + std::to_string(c.heroYaw);
        hero->transform().SetEulerAngles({0.0f, c.heroYaw, 0.0f});
        Frames(1);
        DrawList2D layer;
        map->Draw(layer, screen);
        ASSERT_EQ(layer.items().size(), 5u)
            << what << ": border, background, picture, the marker's outline and the marker";
        const auto& picture = std::get<Quad2D>(layer.items()[2]);
        const auto& icon = std::get<Quad2D>(layer.items()[4]);
        // The same pointer, so the map hands on the ground's picture and makes no copy.
        EXPECT_EQ(picture.image, ground->picture) << what;
        EXPECT_EQ(icon.image, nullptr) << what << ": the marker is drawn over the picture";
        // 120/80 × 162 = 243 px wide and 80/80 × 162 = 162 px high. The rect is in local space, so
        // it is the same at both yaws.
        EXPECT_NEAR(picture.rect.width, 243.0f, 1e-3f) << what << ": 120 m of a 160 m view";
        EXPECT_NEAR(picture.rect.height, 162.0f, 1e-3f) << what;
        ASSERT_TRUE(picture.clip) << what;
        EXPECT_NEAR(picture.clip->width, area.width, 1e-3f) << what;
        const glm::vec3 centre = picture.transform * glm::vec3(0.0f, 0.0f, 1.0f);
        EXPECT_NEAR(centre.x, c.pictureCentre.x, 1e-3f) << what;
        EXPECT_NEAR(centre.y, c.pictureCentre.y, 1e-3f) << what;
        // With y downwards, rect.y is the local top edge. Taking it through the transform checks
        // the rotation, which the centre alone would not show.
        const glm::vec3 top =
            picture.transform * glm::vec3(0.0f, picture.rect.y, 1.0f);  // local top edge
        EXPECT_NEAR(top.x, c.topEdgeMiddle.x, 1e-2f) << what;
        EXPECT_NEAR(top.y, c.topEdgeMiddle.y, 1e-2f) << what;
        // The marker shows where it did without a picture: 40 m east of the hero.
        const glm::vec2 expected =
            c.heroYaw == 0.0f ? glm::vec2(0.5f, 0.0f) : glm::vec2(0.0f, 0.5f);
        ExpectNear(IconOf(*map, east)->position, expected, what);
    }

    city->SetActive(false);
    // The map notices that the ground went off, and later that it came back, during a frame, so
    // each switch is followed by one.
    Frames(1);
    EXPECT_EQ(map->ground(), nullptr);
    EXPECT_EQ(map->groundIcon(), nullptr);
    DrawList2D layer;
    map->Draw(layer, screen);
    EXPECT_EQ(layer.items().size(), 4u) << "no picture once its object is off";
    city->SetActive(true);
    Frames(1);
    EXPECT_EQ(map->ground(), ground) << "and back when it is on again";
}

// The null device draws nothing to a screen, but the renderer still counts the quads it was given.
TEST_F(MinimapTest, WithARendererItDrawsEachFrameUntilSwitchedOff) {
    engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
    InstallRenderer(engine, CreateNullDevice());
    Renderer& renderer = *engine.Service<Renderer>();
    Marker("East", {140.0f, 0.0f, 50.0f});
    Marker("South", {100.0f, 0.0f, 10.0f});
    Minimap* map = AddMinimap();
    Frames(1);
    // 2 for the map itself plus 2 for each of the two markers. Disabling the component takes all
    // six away in the next frame.
    EXPECT_EQ(renderer.lastStats().quads2D, 6) << "border, background and two outlined icons";
    map->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(renderer.lastStats().quads2D, 0);
}

}  // namespace
