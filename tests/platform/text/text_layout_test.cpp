/*
 * Checks how marked-up text becomes positioned glyph quads and lines, and how those are drawn onto
 * an SDL surface. The fixture owns a font library; layoutText takes glyphs from it, using a
 * fallback font where the main one lacks them, and the render functions then draw the quads at
 * their current positions. Sizes are compared with SDL_ttf itself or with one another instead of
 * fixed pixel numbers, which keeps the tests independent of exact font metrics. The standard fonts
 * must be installed on the machine.
 */
#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/text/rich_text.h"
#include "platform/text/text_render.h"

namespace platform {
namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    // For layouts that should succeed; a failure is reported but the test goes on. Tests that
    // expect an error call layoutText directly.
    TextLayout lay(std::string_view text, TextLayoutOptions options = {}) {
        TextLayout layout = layoutText(fonts, text, options);
        EXPECT_TRUE(layout.ok()) << layout.error;
        return layout;
    }
    // Made anew for each test, so fonts registered by one test are not seen by another. Quads
    // carry font pointers, so the library should outlive the layouts made from it.
    FontLibrary fonts;
};

TEST_F(TextLayoutTest, StandardFontsOpen) {
    // An empty answer means that each named font could be opened; otherwise it holds the reason.
    EXPECT_EQ(fonts.check({"latin", "cjk"}), "");
}

TEST_F(TextLayoutTest, WidthMatchesSdlTtfAndGrowsWithLength) {
    // Has to be the same size as in the layout options below, or the two widths cannot match.
    TTF_Font* latin = fonts.font("latin", 24);
    ASSERT_NE(latin, nullptr);
    // Pairs such as W and a are usually kerned, so adding up single glyph widths could differ from
    // the width SDL_ttf measures for the whole string.
    for (const char* text : {"W", "Wave", "Wavy title", "Wavy title, longer"}) {
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(latin, text, &w, &h), 0);
        TextLayout layout = lay(text, {.size = 24});
        EXPECT_EQ(layout.width, static_cast<float>(w)) << text;
        // A single line is as high as the line skip of the font, not as the glyphs it happens to
        // contain.
        EXPECT_EQ(layout.height, static_cast<float>(TTF_FontLineSkip(latin))) << text;
    }
    // Each row adds one character at a time, in Latin, Japanese, Cyrillic and Korean, and each
    // step must make the line strictly wider.
    const char* growing[][3] = {
        {"a", "ab", "abc"}, {"日", "日本", "日本語"}, {"Ж", "Жу", "Жук"}, {"한", "한국", "한국어"}};
    for (const auto& row : growing) {
        float previous = 0;
        for (const char* text : row) {
            TextLayout layout = lay(text, {.size = 24});
            EXPECT_GT(layout.width, previous) << text;
            EXPECT_GT(layout.height, 0) << text;
            previous = layout.width;
        }
    }
}

TEST_F(TextLayoutTest, MissingGlyphsComeFromTheFallbackFont) {
    struct Case {
        const char* text;
        const char* primary;
        // One flag for each expected quad, in text order. The fallback is chosen glyph by glyph,
        // so "Ab得点" mixes both fonts in one line.
        std::vector<bool> fromFallback;
    };
    const Case cases[] = {
        {"日本語", "latin", {true, true, true}},
        {"Ab得点", "latin", {false, false, true, true}},
        {"Жук", "latin", {false, false, false}},  // DejaVu has Cyrillic
        {"日本", "cjk", {false, false}},
    };
    for (const auto& c : cases) {
        TextLayout layout = lay(c.text, {.font = c.primary});
        // Stops before the loop, which uses the quad index to read the list of flags.
        ASSERT_EQ(layout.quads.size(), c.fromFallback.size()) << c.text;
        for (size_t i = 0; i < layout.quads.size(); ++i) {
            const GlyphQuad& quad = layout.quads[i];
            EXPECT_EQ(quad.fromFallback, c.fromFallback[i]) << c.text << " #" << i;
            EXPECT_TRUE(quad.provided) << c.text << " #" << i;
            // Asks SDL_ttf directly whether the font recorded in the quad holds the glyph, since
            // drawing depends on that font and not on the one requested.
            EXPECT_TRUE(TTF_GlyphIsProvided32(quad.font, quad.codePoint)) << c.text;
            EXPECT_GT(quad.size.x, 0);
        }
    }
}

TEST_F(TextLayoutTest, OneQuadPerVisibleCharacter) {
    for (const char* text :
         {"Hello world", "  spaced  out  ", "<color=red>Hola</color> <b>mundo</b>",
          "two\nlines\r\nthree", "日本語 テキスト", "tab\there", "",
          "<size=30>big</size> and \xE2\x80\x8Bzero"}) {
        TextLayout layout = lay(text);
        // Layout and the visible character count must agree, so that code revealing text by count
        // reaches exactly the last quad.
        EXPECT_EQ(layout.quads.size(), visibleCharacterCount(text)) << text;
        for (const auto& quad : layout.quads) EXPECT_NE(quad.codePoint, U'<') << text;
    }
    // Character indexes count every shown character, spaces and breaks included.
    TextLayout layout = lay("<b>a b</b>\nc");
    // In "a b", a break and c, the indexes are a 0, space 1, b 2, break 3 and c 4. Only a, b and c
    // get quads, but the total is still 5.
    ASSERT_EQ(layout.quads.size(), 3u);
    EXPECT_EQ(layout.quads[0].characterIndex, 0);
    EXPECT_EQ(layout.quads[1].characterIndex, 2);
    EXPECT_EQ(layout.quads[2].characterIndex, 4);
    EXPECT_EQ(layout.characterCount, 5);
}

TEST_F(TextLayoutTest, WrappingMakesMoreLinesWhenNarrower) {
    const char* texts[] = {
        "The hero jumps by himself on a fixed beat and the player steers him.",
        "主人公は一定のリズムで自動的にジャンプします。プレイヤーは左右に操作します。",
    };
    for (const char* text : texts) {
        size_t previous = 0;
        // Widths go from unlimited, which is what 0 means, down to narrow, so the line count may
        // stay equal or rise but never fall.
        for (float width : {0.0f, 600.0f, 300.0f, 150.0f, 60.0f}) {
            TextLayout layout = lay(text, {.size = 20, .wrapWidth = width});
            EXPECT_GE(layout.lines.size(), previous) << text << " at " << width;
            if (width > 0) {
                EXPECT_LE(layout.width, width) << text;
                for (const auto& line : layout.lines) EXPECT_LE(line.width, width);
            }
            // Wrapping must not lose or repeat a character, whatever the width.
            EXPECT_EQ(layout.quads.size(), visibleCharacterCount(text));
            previous = layout.lines.size();
        }
        EXPECT_EQ(lay(text, {.size = 20}).lines.size(), 1u);
        // By now previous holds the count for the last and narrowest width, 60.
        EXPECT_GT(previous, 3u) << text;
    }
    // Spaced scripts break between words, not inside them.
    TextLayout words = lay("alpha beta gamma", {.size = 20, .wrapWidth = 90});
    ASSERT_EQ(words.lines.size(), 3u);
    // The comparison of addresses is true for the middle line alone and then subtracts 1, so the
    // expected counts are 5, 4 and 5 for alpha, beta and gamma. Spaces at the breaks add no quads.
    for (const auto& line : words.lines) EXPECT_EQ(line.quadCount, 5 - (&line == &words.lines[1]));
    // A word longer than the line breaks between characters instead of overflowing.
    TextLayout longWord = lay("Supercalifragilistic", {.size = 20, .wrapWidth = 60});
    EXPECT_GT(longWord.lines.size(), 2u);
    EXPECT_LE(longWord.width, 60);
    // Closing punctuation stays with the character before it.
    TextLayout cjk = lay("日本。", {.size = 20, .wrapWidth = 45});
    for (const auto& line : cjk.lines) {
        // An empty line has no first quad to look at.
        if (line.quadCount > 0) {
            EXPECT_NE(cjk.quads[line.firstQuad].codePoint, U'。');
        }
    }
}

// When a full line would cut a word, the break moves back to the last word end. "ネイチャー・クインビー" at
// width 7 could hold one more character, but it breaks after the middle dot and gives 6 and 5. If
// the only word end comes very early, as after "あ・", the line is filled to the width instead.
TEST_F(TextLayoutTest, CjkNamesBreakBetweenTheirWordsNotInsideThem) {
    struct Case {
        const char* text;
        float width;             // in characters of 20 points
        std::vector<int> lines;  // characters on each line
    };
    const Case cases[] = {
        {"ネイチャー・クインビー", 7, {6, 5}},  // after the middle dot, not "ネイチャー・ク"
        {"メタル・クインビー", 6, {4, 5}},
        {"冒険家クインビー", 7, {3, 5}},         // where kanji meet katakana
        {"ピエロのクインビー", 7, {4, 5}},       // after the hiragana particle
        {"수박 다섯 개를 모으세요", 8, {6, 4}},  // Korean at its spaces (the space is not drawn)
        // With no word end (or only one too early) a line still fills up to the width.
        {"我们一起去公园散步吧", 4, {4, 4, 2}},
        {"あ・いうえおかきくけこ", 6, {6, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Measured from the font, so the widths in the table can be given in full-width
        // characters.
        const float em = lay("あ", {.size = 20}).width;
        // The extra pixel keeps rounding from pushing the last fitting character onto the next
        // line.
        TextLayout layout = lay(c.text, {.size = 20, .wrapWidth = c.width * em + 1});
        std::vector<int> counts;
        for (const auto& line : layout.lines) counts.push_back(line.quadCount);
        EXPECT_EQ(counts, c.lines);
    }
}

TEST_F(TextLayoutTest, ExplicitBreaksAndLineSpacing) {
    // A carriage return followed by a line feed is one break, and a carriage return alone is one
    // too, so four letters give four lines.
    EXPECT_EQ(lay("a\nb\r\nc\rd").lines.size(), 4u);
    // A break at the end opens a further, empty line.
    EXPECT_EQ(lay("end\n").lines.size(), 2u);
    TextLayout single = lay("a\nb", {.lineSpacing = 1});
    TextLayout doubled = lay("a\nb", {.lineSpacing = 2});
    float skip = single.lines[0].height;
    // Two lines have a single gap between them, so doubling the spacing adds one line skip to the
    // height and not two.
    EXPECT_FLOAT_EQ(doubled.height, single.height + skip);
    EXPECT_FLOAT_EQ(doubled.lines[1].position.y - doubled.lines[0].position.y,
                    2 * (single.lines[1].position.y - single.lines[0].position.y));
}

TEST_F(TextLayoutTest, AlignsLinesInTheArea) {
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        // Multiplied by the space left over: 0 puts the line at the start, 0.5 in the middle and 1
        // at the far end.
        float expectedX;  // as a fraction of the free width
        float expectedY;
    };
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
        {HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 1, 1},
    };
    for (const auto& c : cases) {
        TextLayout layout = lay("Menu", {.horizontal = c.h, .vertical = c.v, .area = {300, 100}});
        ASSERT_EQ(layout.lines.size(), 1u);
        const TextLine& line = layout.lines[0];
        // A tolerance of one pixel allows for positions rounded to whole pixels.
        EXPECT_NEAR(line.position.x, (300 - line.width) * c.expectedX, 1);
        EXPECT_NEAR(line.position.y, (100 - layout.height) * c.expectedY, 1);
        EXPECT_EQ(layout.area, (Vec2{300, 100}));
    }
    // Centred lines of different lengths share a centre.
    TextLayout centred = lay("short\nmuch longer line", {.horizontal = HorizontalAlign::Center});
    // No area is given here, so the lines are compared with each other and not with a known
    // centre.
    EXPECT_NEAR(centred.lines[0].position.x + centred.lines[0].width / 2,
                centred.lines[1].position.x + centred.lines[1].width / 2, 1);
}

TEST_F(TextLayoutTest, StyleTagsChangeGlyphs) {
    TextLayout normal = lay("Hm", {.size = 20});
    TextLayout big = lay("<size=40>Hm</size>", {.size = 20});
    TextLayout bold = lay("<b>Hm</b>", {.size = 20});
    // Twice the size need not give exactly twice the height in pixels, so a factor of 1.5 is
    // enough to show that the tag took effect.
    EXPECT_GT(big.quads[0].size.y, normal.quads[0].size.y * 1.5f);
    EXPECT_GT(big.height, normal.height);
    EXPECT_GT(bold.width, normal.width);
    TextLayout coloured = lay("a<color=#00ff00>b</color>", {.color = {1, 0, 0, 1}});
    // The option colour applies outside the tag, and the tag replaces it for b alone.
    EXPECT_EQ(coloured.quads[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(coloured.quads[1].color, (Color{0, 1, 0, 1}));
    TextLayout raw = lay("<b>x</b>", {.richText = false});
    // With markup turned off the tags are plain characters: 3 for <b>, 1 for x and 4 for </b>.
    EXPECT_EQ(raw.quads.size(), 8u);
}

TEST_F(TextLayoutTest, BadOptionsAndMissingFontsSayWhy) {
    // Registering succeeds even though the file does not exist; the problem appears when the font
    // is needed. The second font is usable by itself but names the first as its fallback in the
    // last field.
    fonts.registerFont("gone", {"/nonexistent/Gone.ttf", "", "fonts-gone", false, 0, ""});
    fonts.registerFont("needsGone", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "",
                                     "fonts-dejavu-core", false, 0, "gone"});
    struct Case {
        const char* text;
        TextLayoutOptions options;
        const char* mentions;
    };
    const Case cases[] = {
        {"x", {.font = "nope"}, "unknown font \"nope\""},
        {"x", {.font = "gone"}, "install the Debian package fonts-gone"},
        {"日", {.font = "needsGone"}, "/nonexistent/Gone.ttf"},  // the fallback is needed
        {"x", {.size = 0}, "size"},
        {"x", {.size = std::numeric_limits<float>::quiet_NaN()}, "size"},
        {"x", {.lineSpacing = std::numeric_limits<float>::infinity()}, "spacing"},
    };
    for (const auto& c : cases) {
        // Calls layoutText directly, because lay() would report the expected errors as failures.
        TextLayout layout = layoutText(fonts, c.text, c.options);
        EXPECT_FALSE(layout.ok()) << c.mentions;
        EXPECT_NE(layout.error.find(c.mentions), std::string::npos) << layout.error;
        std::string error;
        // A failed layout can be passed on to the renderer, which returns no surface and repeats
        // the layout's error, so a caller may check just once at the end.
        EXPECT_EQ(renderTextToSurface(layout, &error), nullptr);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    // The missing fallback does no harm here, since it is opened only for a character that the
    // main font lacks.
    EXPECT_TRUE(layoutText(fonts, "plain Latin needs no fallback", {.font = "needsGone"}).ok());
    EXPECT_NE(fonts.check({"latin", "gone"}).find("fonts-gone"), std::string::npos);
}

// Alpha summed over a rectangle of an RGBA32 surface (clipped to it).
long inkIn(SDL_Surface* s, Vec2 at, Vec2 size) {
    long sum = 0;
    // The limits are cut to the surface, so a rectangle that reaches over an edge reads no pixels
    // outside it.
    for (int y = std::max(0, int(at.y)); y < std::min(s->h, int(at.y + size.y)); ++y)
        for (int x = std::max(0, int(at.x)); x < std::min(s->w, int(at.x + size.x)); ++x) {
            Uint8 r, g, b, a;
            // The pitch is in bytes and may include padding, so it is divided by 4 to step in
            // 32-bit pixels. This holds for 4-byte formats only.
            SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g,
                        &b, &a);
            sum += a;
        }
    return sum;
}

TEST_F(TextLayoutTest, RendersEachGlyphWhereItsQuadIs) {
    TextLayout layout = lay("Aj日", {.size = 32, .color = {1, 0, 0, 1}, .area = {200, 120}});
    SurfacePtr surface = renderTextToSurface(layout);
    ASSERT_NE(surface, nullptr);
    // The surface takes its size from the area in the options, not from the extent of the text.
    EXPECT_EQ(surface->w, 200);
    EXPECT_EQ(surface->h, 120);
    long total = inkIn(surface.get(), {0, 0}, {200, 120});
    long inQuads = 0;
    for (const auto& quad : layout.quads) {
        // Widened by one pixel on each side, so that soft glyph edges and rounded positions still
        // count as inside.
        long ink = inkIn(surface.get(), quad.position - Vec2{1, 1}, quad.size + Vec2{2, 2});
        EXPECT_GT(ink, 0) << "no ink for U+" << std::hex << uint32_t(quad.codePoint);
        inQuads += ink;
    }
    // Neighbouring rectangles may overlap and count the same pixels twice, so the sum can be above
    // the total.
    EXPECT_GE(inQuads, total);  // nothing is drawn outside the quads
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(surface->pixels)[0], surface->format, &r, &g, &b, &a);
    EXPECT_EQ(a, 0);  // the background stays clear

    // A moved character is drawn where it was moved, not where it was.
    GlyphQuad& first = layout.quads[0];
    // Copied before the move, because first refers to the quad itself and its position is about to
    // change.
    Vec2 rest = first.position;
    // Moves the glyph down by 60 pixels, half the height of the area, away from where it was laid
    // out.
    first.position += Vec2{0, 60};
    SurfacePtr moved = renderTextToSurface(layout);
    EXPECT_EQ(inkIn(moved.get(), rest, first.size), 0);
    EXPECT_GT(inkIn(moved.get(), first.position, first.size), 0);
    // Puts quads back where the layout placed them, so an animation can start each frame from the
    // resting position.
    layout.resetQuads();
    EXPECT_EQ(layout.quads[0].position, rest);
}

TEST_F(TextLayoutTest, RenderRejectsSurfacesWithoutAlpha) {
    TextLayout layout = lay("x");
    // RGB24 has 3 bytes per pixel and no alpha channel. The smart pointer frees the surface at the
    // end of the test.
    SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24));
    std::string error;
    EXPECT_FALSE(renderText(layout, rgb.get(), {0, 0}, &error));
    EXPECT_NE(error.find("alpha"), std::string::npos) << error;
    // A null target is refused with a false result, just like an unsuitable format.
    EXPECT_FALSE(renderText(layout, nullptr, {0, 0}, &error));
}

}  // namespace
}  // namespace platform
