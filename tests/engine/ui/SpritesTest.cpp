// Procedural sprites, the atlas, the sprite library and the text measurer.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Ui.h"
#include "engine/ui/internal/ProceduralSprites.h"

namespace {

namespace ui = engine::ui;
namespace procedural = engine::ui::procedural;

// Fractions are cut down to a whole pixel, so 0.95 of 128 reads pixel 121. Both must stay below 1,
// since 1 would land one pixel past the edge.
int Alpha(const engine::PixelImage& image, float fx, float fy) {
    return image.Pixel(static_cast<int>(fx * image.width), static_cast<int>(fy * image.height)).a;
}

struct IconCase {
    const char* name;
    // Takes the side length in pixels and returns a square picture.
    engine::PixelImage (*draw)(int);
    glm::vec2 inside;   // a point (fractions of the size) the shape covers
    glm::vec2 outside;  // one it leaves clear
};

// GoogleTest finds this overload through the type's namespace and uses it to print the parameter;
// without it, a failure would show the struct as raw bytes.
void PrintTo(const IconCase& c, std::ostream* os) {
    *os << c.name;
}

class Icons : public ::testing::TestWithParam<IconCase> {};

// Checks one point that must be fully opaque and one that must be fully clear, so neither should
// be picked near an edge, where the alpha lies in between.
TEST_P(Icons, CoverTheirShapeAndLeaveTheRestClear) {
    const IconCase c = GetParam();
    const engine::PixelImage icon = c.draw(128);
    ASSERT_EQ(icon.width, 128);
    ASSERT_EQ(icon.height, 128);
    EXPECT_EQ(Alpha(icon, c.inside.x, c.inside.y), 255) << c.name;
    EXPECT_EQ(Alpha(icon, c.outside.x, c.outside.y), 0) << c.name;
    EXPECT_EQ(Alpha(icon, 0.0f, 0.0f), 0) << c.name;  // corners stay clear
    // Edges are smoothed: some pixels are partly covered.
    int partial = 0;
    // Each comparison adds 0 or 1, so partial counts the pixels that are neither clear nor opaque.
    // A shape drawn with hard edges would leave it at 0.
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x)
            partial += icon.Pixel(x, y).a > 0 && icon.Pixel(x, y).a < 255;
    EXPECT_GT(partial, 20) << c.name;
}

// The gear's clear point is its very centre, so the case also proves that the hub is a hole. The
// names become part of the test names, which allow only letters, digits and underscores, and must
// be unique.
INSTANTIATE_TEST_SUITE_P(
    All, Icons,
    ::testing::Values(IconCase{"coin", procedural::CoinIcon, {0.5f, 0.2f}, {0.02f, 0.5f}},
                      IconCase{"fist", procedural::FistIcon, {0.5f, 0.6f}, {0.5f, 0.1f}},
                      IconCase{"gear", procedural::GearIcon, {0.5f, 0.25f}, {0.5f, 0.5f}},
                      IconCase{"play", procedural::PlayIcon, {0.45f, 0.5f}, {0.75f, 0.25f}},
                      IconCase{"star", procedural::StarIcon, {0.5f, 0.5f}, {0.5f, 0.95f}},
                      IconCase{"lock", procedural::LockIcon, {0.3f, 0.8f}, {0.5f, 0.3f}},
                      IconCase{"close", procedural::CloseIcon, {0.5f, 0.5f}, {0.5f, 0.2f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The coloured icons are held to ranges, so a shade can be adjusted without breaking the test. The
// rounded rectangle has to be pure white.
TEST(ProceduralSprites, CoinIsGoldAndFistIsRedShapesAreWhite) {
    const glm::u8vec4 coin = procedural::CoinIcon(128).Pixel(64, 30);
    EXPECT_GT(coin.r, 200);
    EXPECT_GT(coin.g, 150);
    EXPECT_LT(coin.b, 100);
    const glm::u8vec4 fist = procedural::FistIcon(128).Pixel(40, 75);
    EXPECT_GT(fist.r, 180);
    EXPECT_LT(fist.g, 80);
    EXPECT_EQ(procedural::RoundedRect(96, 96, 32).Pixel(48, 48), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(procedural::RoundedRect(96, 96, 32).Pixel(1, 1).a, 0);  // the rounded corner
    EXPECT_EQ(procedural::Ring(128, 14).Pixel(64, 64).a, 0);          // the hole
    EXPECT_EQ(procedural::Ring(128, 14).Pixel(64, 5).a, 255);
}

// The three pictures are 100 + 120 + 100 = 320 pixels wide together, more than the 256 of the
// atlas, so they cannot all share one row.
TEST(SpriteAtlas, PacksWithoutOverlapAndRepeatsEdgesIntoThePadding) {
    ui::SpriteAtlas atlas(256, 2);
    atlas.Add("red", engine::PixelImage(100, 60, {255, 0, 0, 255}));
    atlas.Add("green", engine::PixelImage(120, 80, {0, 255, 0, 255}));
    atlas.Add("blue", engine::PixelImage(100, 40, {0, 0, 255, 255}), {5, 5, 5, 5});
    // Wider than the atlas itself, so it is refused, and the count of three below shows that it
    // leaves no sprite behind.
    EXPECT_FALSE(atlas.Add("huge", engine::PixelImage(300, 10)));
    const auto sprites = atlas.Build("test-atlas");
    // Fatal, because the lines below index into the list. The sprites come back in the order they
    // were added, so 0 is red and 2 is blue.
    ASSERT_EQ(sprites.size(), 3u);
    const auto& texture = *sprites[0]->texture;
    for (size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_EQ(sprites[i]->texture.get(), &texture);
        for (size_t j = i + 1; j < sprites.size(); ++j) {
            engine::Rect a = sprites[i]->pixelRect, b = sprites[j]->pixelRect;
            // The area is zero as soon as either side of the overlap is, so places that merely
            // touch would pass here.
            EXPECT_EQ(a.Intersect(b).width * a.Intersect(b).height, 0.0f);
        }
        const engine::Rect r = sprites[i]->pixelRect;
        const glm::u8vec4 inside = texture.Pixel(static_cast<int>(r.x), static_cast<int>(r.y));
        // One step diagonally out from the top-left corner lies in the padding. It must repeat the
        // sprite's own colour, so that smoothed sampling at the edge does not mix in a neighbour
        // or clear pixels.
        const glm::u8vec4 padding =
            texture.Pixel(static_cast<int>(r.x) - 1, static_cast<int>(r.y) - 1);
        EXPECT_EQ(inside, padding);
    }
    EXPECT_EQ(sprites[0]->size(), glm::vec2(100, 60));
    EXPECT_EQ(sprites[2]->border.left, 5.0f);
}

TEST(SpriteLibrary, BuiltInsContentImagesAndMissingNames) {
    engine::Engine engine;
    ui::SpriteLibrary library;
    library.AddBuiltIns();
    for (const char* name : {"@white", "@rounded", "@roundedSmall", "@circle", "@ring", "@coin",
                             "@fist", "@gear", "@play", "@star", "@lock", "@close"})
        EXPECT_TRUE(library.Has(name)) << name;
    EXPECT_EQ(library.textures().size(), 1u);  // one atlas
    // The border equals the corner radius of 32 that the picture is drawn with, so stretching the
    // middle leaves the corners undistorted.
    EXPECT_EQ(library.Find("@rounded")->border.left, 32.0f);

    // Has to exist before the failing lookups, since their messages are checked at the end.
    engine::LogCapture log;
    EXPECT_EQ(library.Find("@nothing"), nullptr);
    EXPECT_EQ(library.Find("Images/Sky.png"), nullptr);  // no content reader yet
    // Stands in for the content files: one path exists and holds two bytes, the rest are missing.
    // The length is passed explicitly, so the bytes are taken as data and not as text.
    library.SetContentReader([](std::string_view path) -> std::optional<std::string> {
        if (path == "Images/Dot.img") return std::string("\x02\x01", 2);
        return std::nullopt;
    });
    // A toy format in which the first byte is the width and the second the height, so the two
    // bytes above decode to a 2 x 1 picture.
    library.SetImageDecoder([](std::span<const uint8_t> bytes,
                               std::string& error) -> std::optional<engine::PixelImage> {
        // The comma sets the message first and then returns the empty result.
        if (bytes.size() != 2) return error = "bad bytes", std::nullopt;
        return engine::PixelImage(bytes[0], bytes[1], {1, 2, 3, 4});
    });
    const auto dot = library.Find("Images/Dot.img");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->size(), glm::vec2(2, 1));
    // The same pointer must come back, not just an equal sprite.
    EXPECT_EQ(library.Find("Images/Dot.img"), dot);  // decoded once
    EXPECT_EQ(library.Find("Images/None.img"), nullptr);
    EXPECT_TRUE(log.Contains("sprite '@nothing': no such built-in sprite"));
    EXPECT_TRUE(log.Contains("sprite 'Images/None.img': no such content file"));
}

// The pixels of `sprite`'s place in its texture, with `padding` pixels around it.
std::vector<glm::u8vec4> PlaceOf(const engine::PixelImage& texture, const ui::Sprite& sprite,
                                 int padding) {
    // Pixels are collected row by row from the top-left of the padding, in the same order as
    // Padded, so the two lists can be compared directly. A 128 x 128 sprite with 2 pixels of
    // padding gives 132 * 132 = 17424 entries. The padding must lie inside the texture.
    std::vector<glm::u8vec4> pixels;
    const glm::ivec2 at(static_cast<int>(sprite.pixelRect.x), static_cast<int>(sprite.pixelRect.y));
    for (int y = -padding; y < static_cast<int>(sprite.pixelRect.height) + padding; ++y)
        for (int x = -padding; x < static_cast<int>(sprite.pixelRect.width) + padding; ++x)
            pixels.push_back(texture.Pixel(at.x + x, at.y + y));
    return pixels;
}

// What the atlas holds at a built-in's place once it is painted: the picture, its
// edge pixels repeated into the 2 pixels of padding.
std::vector<glm::u8vec4> Padded(const engine::PixelImage& image) {
    std::vector<glm::u8vec4> pixels;
    for (int y = -2; y < image.height + 2; ++y)
        for (int x = -2; x < image.width + 2; ++x)
            pixels.push_back(image.Pixel(std::clamp(x, 0, image.width - 1),
                                         std::clamp(y, 0, image.height - 1)));
    return pixels;
}

TEST(SpriteLibrary, EachBuiltInIsPaintedIntoItsPlaceOnFirstUse) {
    ui::SpriteLibrary library;
    library.AddBuiltIns();
    const auto rounded = library.Find("@rounded");
    ASSERT_NE(rounded, nullptr);
    // A reference to the live texture, so painting done by later lookups shows up through it.
    const engine::PixelImage& atlas = *rounded->texture;
    EXPECT_EQ(PlaceOf(atlas, *rounded, 2), Padded(ui::procedural::RoundedRect(96, 96, 32.0f)));

    // Must be a copy: the coin's place is known only once Find has returned, and by then the live
    // atlas is already painted.
    const engine::PixelImage before = atlas;  // the coin is not painted yet
    const uint64_t revision = atlas.revision();
    const auto coin = library.Find("@coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->texture, rounded->texture);  // one atlas
    for (const glm::u8vec4& pixel : PlaceOf(before, *coin, 0)) ASSERT_EQ(pixel.a, 0);
    EXPECT_GT(atlas.revision(), revision);  // the renderer copies the atlas again
    EXPECT_EQ(PlaceOf(atlas, *coin, 2), Padded(ui::procedural::CoinIcon(128)));
    // Painting the coin must leave its neighbour and the neighbour's padding untouched.
    EXPECT_EQ(PlaceOf(atlas, *rounded, 2), Padded(ui::procedural::RoundedRect(96, 96, 32.0f)));

    const uint64_t painted = atlas.revision();
    EXPECT_EQ(library.Find("@coin"), coin);
    EXPECT_EQ(atlas.revision(), painted);  // painted once
}

TEST(SpriteLibrary, TexturesPaintEveryBuiltInNotYetUsed) {
    ui::SpriteLibrary library;
    library.AddBuiltIns();
    ASSERT_EQ(library.textures().size(), 1u);
    // The two built-ins absent from this list, @rounded and @coin, are compared in the test above.
    const struct {
        const char* name;
        engine::PixelImage picture;
    } cases[] = {
        {"@white", engine::PixelImage(8, 8, {255, 255, 255, 255})},
        {"@roundedSmall", ui::procedural::RoundedRect(48, 48, 16.0f)},
        {"@circle", ui::procedural::Circle(128)},
        {"@ring", ui::procedural::Ring(128, 14.0f)},
        {"@fist", ui::procedural::FistIcon(128)},
        {"@gear", ui::procedural::GearIcon(128)},
        {"@play", ui::procedural::PlayIcon(128)},
        {"@star", ui::procedural::StarIcon(128)},
        {"@lock", ui::procedural::LockIcon(128)},
        {"@close", ui::procedural::CloseIcon(128)},
    };
    // Copied before the lookups, because Find paints too and would hide a picture that textures()
    // had left out. Find then only tells where to look in the copy.
    const engine::PixelImage atlas = *library.textures().front();  // before any Find
    for (const auto& c : cases) {
        const auto sprite = library.Find(c.name);
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_EQ(PlaceOf(atlas, *sprite, 2), Padded(c.picture)) << c.name;
    }
}

TEST(ImageSprite, SetNativeSizeAndRuntimeSprites) {
    engine::Engine engine;
    ui::Install(engine);
    engine::GameObject* object = engine.CreateGameObject("icon");
    auto* rect = object->AddComponent<ui::RectTransform>();
    // Starts stretched, because sizeDelta is the whole size only when the anchors coincide.
    // SetNativeSize therefore has to bring anchorMax to anchorMin as well as set 128 x 128.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    auto* image = object->AddComponent<ui::Image>();
    image->SetSprite("@coin");
    image->SetNativeSize();
    EXPECT_EQ(rect->sizeDelta, glm::vec2(128, 128));
    EXPECT_EQ(rect->anchorMax, rect->anchorMin);
    // A sprite made at run time is used as it is, without a lookup by name, so the image returns
    // the same pointer.
    auto picture = ui::MakeSprite("host-picture", std::make_shared<engine::PixelImage>(320, 200));
    image->SetSprite(picture);
    EXPECT_EQ(image->sprite(), picture);
    image->SetSprite("");
    EXPECT_EQ(image->sprite(), nullptr);
}

struct MeasureCase {
    const char* what;
    const char* text;
    // Also in units of the font size; the test multiplies it by 10, like the expected size.
    float maxWidth;
    glm::vec2 expectedEm;  // at size 1
};

void PrintTo(const MeasureCase& c, std::ostream* os) {
    *os << c.what;
}

class ApproximateMeasure : public ::testing::TestWithParam<MeasureCase> {};

// Measuring at size 10 also shows that the result grows in step with the font size.
TEST_P(ApproximateMeasure, WrapsAtSpacesAndBetweenWideCharacters) {
    const MeasureCase c = GetParam();
    const glm::vec2 size = ui::ApproximateTextMeasurer().Measure(c.text, 10.0f, c.maxWidth * 10.0f);
    EXPECT_NEAR(size.x, c.expectedEm.x * 10.0f, 1e-3f) << c.text;
    EXPECT_NEAR(size.y, c.expectedEm.y * 10.0f, 1e-3f) << c.text;
}

// Means no width limit, and stays infinite when multiplied by the font size.
constexpr float kInf = std::numeric_limits<float>::infinity();
INSTANTIATE_TEST_SUITE_P(
    Cases, ApproximateMeasure,
    ::testing::Values(MeasureCase{"empty", "", kInf, {0, 0}},
                      MeasureCase{"one word", "ab", kInf, {1.1f, 1.2f}},
                      MeasureCase{"wraps at the space", "ab ab", 2.0f, {1.1f, 2.4f}},
                      MeasureCase{"line break", "ab\nab ab", kInf, {2.5f, 2.4f}},
                      MeasureCase{"wraps between ideographs", "拳力之城", 2.5f, {2.0f, 2.4f}},
                      MeasureCase{"long word stays whole", "abcdefgh", 1.0f, {4.4f, 1.2f}}),
    [](const auto& info) {
        // Test names may not contain spaces, so they become underscores.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
