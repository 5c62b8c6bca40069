/*
 * Checks text layout, measuring and glyph rasterising against one real font. The fixture loads the
 * font and lays text out at 20 pixels in a box at the origin; the tests then compare the
 * characters, baselines and widths of the resulting lines. Font metrics are in ems, so expected
 * pixel values are a metric times the text size. The last tests leave layout and look at the glyph
 * atlas, which turns glyph indices into bitmaps on a page of limited size.
 */
#include <gtest/gtest.h>

#include "FontFixture.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"

using engine::Font;
using engine::HorizontalAlign;
using engine::LayoutText;
using engine::MeasureText;
using engine::Rect;
using engine::TextLayout;
using engine::TextStyle;
using engine::VerticalAlign;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = test::GameFont();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can dereference
        // font without a check of their own.
        ASSERT_NE(font, nullptr) << "content/fonts/BrawnSans.ttf must load";
    }

    // The characters of each line, spaces included.
    static std::vector<std::u32string> Lines(const TextLayout& layout) {
        std::vector<std::u32string> lines;
        for (const auto& line : layout.lines) {
            std::u32string text;
            // A line holds no text itself, only a range into the layout's shared glyph array:
            // firstGlyph is its start and glyphCount its length, which is 0 for an empty line.
            for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
                text.push_back(layout.glyphs[g].codepoint);
            }
            lines.push_back(text);
        }
        return lines;
    }

    TextLayout Layout(std::string_view text, float width, TextStyle style = {}) {
        // Overwrites whatever size the caller put in the style, so the expected values can count
        // on 20 pixels. A test that needs another size or box origin must call LayoutText
        // directly.
        style.size = 20.0f;
        return LayoutText(*font, text, style, Rect{0.0f, 0.0f, width, 400.0f});
    }

    std::shared_ptr<const Font> font;
};

}  // namespace

TEST_F(TextLayoutTest, FontHasTheGamesChineseAndLatinGlyphs) {
    for (char32_t c : std::u32string(U"拳力之城加载中游戏失败Brawn City0123456789，。！？")) {
        EXPECT_TRUE(font->HasGlyph(c)) << "U+" << std::hex << static_cast<uint32_t>(c);
    }
    EXPECT_FALSE(font->HasGlyph(U'\U0001F600')) << "no emoji in the subset";
    EXPECT_GT(font->ascent(), 0.5f);
    EXPECT_GT(font->descent(), 0.1f);
    // The wrapping tests build on this: at 20 pixels a Chinese character is exactly 20 wide, so
    // box widths can be given as whole characters.
    EXPECT_FLOAT_EQ(font->Advance(font->GlyphIndex(U'拳')), 1.0f)
        << "Chinese glyphs are one em wide";
}

TEST(Font, BytesThatAreNoFontGiveAnError) {
    // Empty input and plain text both come back as a failed result, and the second must also carry
    // a readable reason.
    EXPECT_FALSE(Font::FromBytes({}).ok());
    const auto result = Font::FromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', 0, 0});
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("not a font"), std::string::npos) << result.error;
}

TEST_F(TextLayoutTest, ExplicitBreaksStartNewLinesOneLineHeightApart) {
    const TextLayout layout = Layout("ab\n\ncd\n", 1000.0f);
    // Three breaks make four lines: the doubled one leaves an empty line in the middle, and the
    // one at the end opens an empty last line that still counts towards the height.
    EXPECT_EQ(Lines(layout), (std::vector<std::u32string>{U"ab", U"", U"cd", U""}));
    const float lineHeight = font->lineHeight() * 20.0f;
    EXPECT_NEAR(layout.lines[0].baseline, font->ascent() * 20.0f, 1e-3f);
    EXPECT_NEAR(layout.lines[2].baseline - layout.lines[0].baseline, 2.0f * lineHeight, 1e-3f);
    EXPECT_NEAR(layout.size.y, 4.0f * lineHeight, 1e-3f);
}

TEST_F(TextLayoutTest, LatinWrapsAtSpacesAndDropsTheSpaceAtTheBreak) {
    // The extra pixel lets the first two words fit despite rounding, while leaving too little room
    // for the third.
    const float width = MeasureText(*font, "hello world", 20.0f).x + 1.0f;
    const TextLayout layout = Layout("hello world again", width);
    EXPECT_EQ(Lines(layout), (std::vector<std::u32string>{U"hello world", U"again"}));
    for (const auto& line : layout.lines) EXPECT_LE(line.width, width);
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxIsCutWhereItOverflows) {
    // Half a pixel of slack keeps "abcd" inside the box but has no room for a fifth letter. With
    // no space to break at, the cut must fall inside the word.
    const float width = MeasureText(*font, "abcd", 20.0f).x + 0.5f;
    const TextLayout layout = Layout("abcdefgh", width);
    ASSERT_GE(layout.lines.size(), 2u);
    EXPECT_EQ(Lines(layout)[0], U"abcd");
}

TEST_F(TextLayoutTest, ChineseWrapsBetweenCharactersButKeepsClosingPunctuationOnTheLine) {
    // Five characters per 100-pixel line at 20 pixels each.
    const TextLayout plain = Layout("一二三四五六七八", 100.0f);
    // Five characters fill 5 * 20 = 100 pixels, the whole width, so a line that exactly fits must
    // not wrap.
    EXPECT_EQ(Lines(plain), (std::vector<std::u32string>{U"一二三四五", U"六七八"}));

    // "，" may not begin a line, so "五" moves down with it.
    const TextLayout punctuated = Layout("一二三四五，六七", 100.0f);
    EXPECT_EQ(Lines(punctuated), (std::vector<std::u32string>{U"一二三四", U"五，六七"}));
}

TEST_F(TextLayoutTest, MixedChineseAndLatinBreaksAtTheScriptBoundary) {
    // The four Chinese characters take 80 pixels and leave 20, too few for "Brawn". The Latin word
    // moves down whole, although no space marks the break.
    const TextLayout layout = Layout("拳力之城Brawn", 100.0f);
    EXPECT_EQ(Lines(layout), (std::vector<std::u32string>{U"拳力之城", U"Brawn"}));
}

TEST_F(TextLayoutTest, WithoutWrappingALineMayLeaveTheBox) {
    TextStyle style;
    style.wrap = false;
    const TextLayout layout = Layout("hello world again", 30.0f, style);
    EXPECT_EQ(layout.lines.size(), 1u);
    EXPECT_GT(layout.size.x, 30.0f);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    struct Case {
        HorizontalAlign horizontal;
        VerticalAlign vertical;
        float expectedLeft;  // of the 40-pixel line in a 200-pixel box
        float expectedTop;   // of the one-line block in a 100-pixel box
    };
    const float lineHeight = font->lineHeight() * 20.0f;
    // The two glyphs are 2 * 20 = 40 pixels wide, leaving 160 of the 200 free: centring shifts the
    // line by 80 and right alignment by 160, both from the box's left edge at 10. The vertical
    // cases share out 100 - lineHeight in the same way from the top edge at 5.
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 10.0f, 5.0f},
        {HorizontalAlign::Center, VerticalAlign::Middle, 10.0f + 80.0f,
         5.0f + (100.0f - lineHeight) / 2.0f},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 10.0f + 160.0f, 5.0f + 100.0f - lineHeight},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.size = 20.0f;
        style.horizontal = c.horizontal;
        style.vertical = c.vertical;
        const TextLayout layout =
            LayoutText(*font, "拳力", style, Rect{10.0f, 5.0f, 200.0f, 100.0f});
        ASSERT_EQ(layout.glyphs.size(), 2u);
        EXPECT_NEAR(layout.glyphs[0].pen.x, c.expectedLeft, 1e-3f);
        EXPECT_NEAR(layout.topLeft.y, c.expectedTop, 1e-3f);
        EXPECT_NEAR(layout.lines[0].baseline, c.expectedTop + font->ascent() * 20.0f, 1e-3f);
    }
}

TEST_F(TextLayoutTest, MeasureAddsAdvancesAndKerningAndMatchesLayout) {
    const int a = font->GlyphIndex(U'A');
    const int v = font->GlyphIndex(U'V');
    // Kerning belongs to the ordered pair and is added once between the two advances; the sum is
    // in ems until multiplied by the text size.
    const float expected = (font->Advance(a) + font->Kerning(a, v) + font->Advance(v)) * 30.0f;
    EXPECT_NEAR(MeasureText(*font, "AV", 30.0f).x, expected, 1e-3f);
    EXPECT_NEAR(MeasureText(*font, "AV", 30.0f).y, font->lineHeight() * 30.0f, 1e-3f);

    // The fourth argument is the wrapping width. Eight characters split into five and three, so
    // the result is the widest line, 100, by two line heights.
    const glm::vec2 wrapped = MeasureText(*font, "一二三四五六七八", 20.0f, 100.0f);
    EXPECT_FLOAT_EQ(wrapped.x, 100.0f);
    EXPECT_NEAR(wrapped.y, 2.0f * font->lineHeight() * 20.0f, 1e-3f);
}

TEST(GlyphAtlasSizes, RasterSizesAreQuantisedAndCapped) {
    struct Case {
        float pixels;
        int raster;
    };
    // Sizes round up, in steps that widen as they grow: 23.5 gives 24, 25 gives 26, 49 gives 52
    // and 97 gives 104. Nothing goes below 1 or above 128.
    const Case cases[] = {{0.2f, 1},   {12.0f, 12}, {23.5f, 24},  {25.0f, 26},  {47.0f, 48},
                          {49.0f, 52}, {96.0f, 96}, {97.0f, 104}, {400.0f, 128}};
    for (const Case& c : cases)
        EXPECT_EQ(engine::GlyphAtlas::RasterSizeFor(c.pixels), c.raster) << c.pixels;
}

TEST_F(TextLayoutTest, AtlasRasterisesOnceAndStartsOverWhenFull) {
    engine::GlyphAtlas atlas(64, 1);  // room for a few 20-pixel glyphs
    const int glyph = font->GlyphIndex(U'拳');
    const engine::AtlasGlyph* first = atlas.Get(font, glyph, 20);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->page, nullptr);
    EXPECT_EQ(atlas.Get(font, glyph, 20), first) << "the same entry, not a second copy";
    EXPECT_GT(first->size.x, 10.0f);
    EXPECT_LT(first->offset.y, 0.0f) << "the bitmap starts above the baseline";
    // Coverage landed inside the glyph's rectangle of the page.
    const auto& page = *atlas.pages()[0];
    int covered = 0;
    // The uv rectangle holds left, top, right and bottom as fractions of the page, so multiplying
    // by the page size of 64 gives pixel bounds, with right and bottom exclusive.
    for (int y = static_cast<int>(first->uv.y * 64); y < static_cast<int>(first->uv.w * 64); ++y) {
        for (int x = static_cast<int>(first->uv.x * 64); x < static_cast<int>(first->uv.z * 64);
             ++x) {
            covered += page.pixels()[static_cast<size_t>(y) * 64 + x] > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(covered, 20);

    int placed = 1;
    for (char32_t c : std::u32string(U"力之城加载中游戏失败")) {
        if (atlas.Get(font, font->GlyphIndex(c), 20)) ++placed;
    }
    EXPECT_TRUE(atlas.overflowed());
    // One glyph was placed before the loop and ten more are asked for, so 11 would mean that
    // everything fitted. Get returns null for a glyph without room.
    EXPECT_LT(placed, 11);
    // Entries survive until the next frame begins; after an overflow that call empties the atlas,
    // so glyphs must then be fetched again.
    atlas.BeginFrame();
    EXPECT_EQ(atlas.glyphCount(), 0u);
    EXPECT_NE(atlas.Get(font, font->GlyphIndex(U'败'), 20), nullptr)
        << "room again after the reset";
}
