/*
 * Checks the text widget from its layout to the pixels it draws. Setting the text or its style and
 * then asking for quads, widths or heights gives the current layout, so most tests need no step.
 * The quads can be written to, and such edits last until the layout is built again. The last test
 * renders a scene into a surface in memory and reads single pixels back.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/text/rich_text.h"
#include "platform/text/utf8.h"
#include "platform/ui/image.h"
#include "platform/ui/size_tags.h"
#include "platform/ui/text.h"
#include "ui_test_support.h"

using namespace platform;
using uitest::makeScene;

namespace {

// Joins the characters that have a quad, in order. Spaces have none, which is why "Hola mundo" is
// expected as "Holamundo".
std::u32string shown(const std::vector<GlyphQuad>& quads) {
    std::u32string s;
    for (const GlyphQuad& q : quads) s += q.codePoint;
    return s;
}

}  // namespace

TEST(TextWidget, RichTextTagsAreNeverShown) {
    struct Case {
        const char* text;
        const char32_t* visible;
    };
    const Case cases[] = {
        {"<color=#FF0000>Hola</color> mundo", U"Holamundo"},
        {"<size=40>Big</size><b>bold</b>", U"Bigbold"},
        {"<color=#00ff00><size=30>half", U"half"},  // still open while typing out
        {"<COLOR=\"red\">x</color>", U"x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto s = makeScene();
        Text* t = s.widget("Label", {0, 0}, {600, 100})->addComponent<Text>();
        t->text = c.text;
        EXPECT_EQ(shown(t->quads()), c.visible);
        // Drawn at another pixel size, the tags are rewritten and stay tags.
        EXPECT_EQ(stripTags(scaleSizeTags(c.text, 2.5f)), stripTags(c.text));
    }
}

// The tag's colour replaces the widget's white for A only. After the closing tag, B falls back to
// the widget's own colour.
TEST(TextWidget, RichColourAppliesToItsCharacters) {
    auto s = makeScene();
    Text* t = s.widget("Label", {0, 0}, {600, 100})->addComponent<Text>();
    t->color = {1, 1, 1, 1};
    t->text = "<color=#FF0000>A</color>B";
    const auto& q = t->quads();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(q[1].color, (Color{1, 1, 1, 1}));
}

TEST(TextWidget, MeasuresLatinAndCjkAndWrapsAtItsWidth) {
    const char* texts[] = {"Opciones de sonido y música", "音量とフルスクリーンの設定です"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto s = makeScene();
        Text* t = s.widget("Label", {0, 0}, {120, 400})->addComponent<Text>();
        t->font = std::string(text).find("音") == 0 ? "cjk" : "latin";
        t->text = text;
        t->fontSize = 20;
        float oneLine = t->preferredWidth();
        // The text has to be wider than its 120 unit box, or the wrapping checks below would prove
        // nothing.
        EXPECT_GT(oneLine, 120);
        EXPECT_LE(t->renderedWidth(), 120.5f);
        EXPECT_GT(t->renderedHeight(), 2 * 20);  // wrapped onto several lines
        // With wrapping off, the text runs past its box on a single line: as wide as
        // preferredWidth, and lower than two lines of size 20.
        t->wrap = false;
        EXPECT_NEAR(t->renderedWidth(), oneLine, 0.5f);
        EXPECT_LT(t->renderedHeight(), 2 * 20);
    }
}

TEST(TextWidget, MovedCharactersStayUntilTheTextChanges) {
    auto s = makeScene();
    Text* t = s.widget("Title", {0, 0}, {600, 100})->addComponent<Text>();
    t->text = "Quimby";
    // Copied by value, because the next line changes the quad in place and the resting position is
    // needed for both comparisons.
    Vec2 rest = t->quads()[2].position;
    t->quads()[2].position += Vec2{0, -8};  // a wave lifts the third letter
    s.step();
    EXPECT_EQ(t->quads()[2].position, rest + Vec2(0, -8));
    // A step leaves the moved letter alone. Building the layout again puts it back, so an effect
    // that moves letters has to apply its offsets anew after this.
    t->forceLayoutUpdate();
    EXPECT_EQ(t->quads()[2].position, rest);
}

// The widgets reach the screen: a flat image in its colour and a text over it.
TEST(TextWidget, DrawsImagesAndTextsWhereTheLayoutPutsThem) {
    auto s = makeScene({640, 360});
    Entity* panel = s.widget("Panel", {0, 0}, {400, 200});
    panel->getComponent<Image>()->color = {0, 0, 1, 1};
    Entity* label = s.widget("Label", {0, 0}, {400, 200}, panel);
    // The label is as large as the panel and lies over it, so its own image would hide the blue
    // that is checked below.
    label->getComponent<Image>()->setEnabled(false);
    Text* t = label->addComponent<Text>();
    // Full blocks fill their cells, so the middle of the screen is sure to hit the text's colour
    // and not a gap in a letter.
    t->text = "█████";
    t->fontSize = 60;
    t->color = {1, 0, 0, 1};
    t->alignment = TextAlignment::Center;
    s.step();

    // This format keeps the bytes in the order red, green, blue, alpha on every platform, which
    // the pixel reader below relies on. The software renderer draws straight into the surface and
    // needs no window.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    s.ui->draw(*s.world, r, {640, 360});
    // SDL may queue draw calls, so the pixels are read only after this has carried them out.
    SDL_RenderPresent(r);
    auto pixel = [&](int x, int y) {
        Uint8 c[4];
        // Rows are stepped by pitch, since a surface row may be longer than its width times 4
        // bytes.
        std::memcpy(c, static_cast<Uint8*>(target->pixels) + y * target->pitch + x * 4, 4);
        return std::array<int, 3>{c[0], c[1], c[2]};
    };
    // Canvas scale 0.5: the panel spans 220..420 x 130..230.
    EXPECT_EQ(pixel(100, 50), (std::array<int, 3>{0, 0, 0}));
    // Five pixels inside the panel's corner, clear of the centred text.
    EXPECT_EQ(pixel(225, 135), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(pixel(320, 180), (std::array<int, 3>{255, 0, 0}));
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}
