// The drawn frame, read back from the headless offscreen picture: the camera's view and
// background, sprites with tint, flip and sorting, the light map, the screenshot file, the
// SVG rasterized once per drawn size, and the overlay drawers.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_cache.h"
#include "render_fixture.h"

namespace {

using rendertest::expectNear;
using rendertest::Rgb;

// orthographicSize 5 on 720 pixels: 72 pixels per unit; the origin is at (640, 360).
constexpr int kCx = 640;
constexpr int kCy = 360;
// World y points up and screen y points down, so probes subtract for up and add for down: a sprite
// at y = -3 is centred on row 360 + 3 * 72 = 576.
constexpr int kUnit = 72;

// Tests join the JSON pieces from camera() and sprite() into a scene, load it, call frame() to
// draw, and then read pixels. A pixel shows the last drawn frame, so a change to the scene needs
// another frame() before it is probed.
class Frame : public rendertest::RenderWorld {
  protected:
    // GoogleTest builds a new fixture for each test, so the pictures are written afresh each time,
    // before any scene refers to them.
    Frame() {
        writeSquare("sprites/red.svg", "#ff0000");
        writeSquare("sprites/green.svg", "#00ff00");
        // Left half white, right half black: shows mirroring.
        write(
            "sprites/half.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
            R"(<rect width="50" height="100" fill="#ffffff"/><rect x="50" width="50" height="100" fill="#000000"/></svg>)");
    }
    // The extra fields are pasted after the last one, so they must begin with a comma, as in the
    // viewport test.
    static std::string camera(const std::string& fields = "") {
        return R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera",
                   "orthographicSize": 5, "backgroundColor": "#0000ff")" +
               fields + "}]}";
    }
    // Unlike camera(), the fields follow a comma already written here: they must not start with
    // one and must not be empty. The name is pasted without escaping, so it cannot contain quotes.
    static std::string sprite(const std::string& name, float x, float y,
                              const std::string& fields) {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " +
               std::to_string(y) + R"(], "components": [{"type": "SpriteRenderer", )" + fields +
               "}]}";
    }
    void frame() { world().step(1.0 / 60.0); }
};

TEST_F(Frame, ShowsTheSceneThroughTheMainCamera) {
    // Red is listed before the green it must cover, so list order alone would give the wrong
    // picture; orderInLayer has to decide. Far has order 50 but lies in the Background layer, so
    // Near must still cover it.
    loadScene(
        "[" + camera() + ", " +
        sprite("Red", 0, 0, R"("sprite": "sprites/red.svg", "orderInLayer": 1)") + ", " +
        sprite("Green under red", 0.4f, 0, R"("sprite": "sprites/green.svg")") + ", " +
        sprite("Tinted", 3, 0, R"("sprite": "sprites/red.svg", "color": [1, 1, 1, 0.5])") + ", " +
        sprite("Mirrored", -3, 0, R"("sprite": "sprites/half.svg", "flipX": true)") + ", " +
        sprite("Far", 0, -3, R"("sprite": "sprites/green.svg", "sortingLayer": "Background",
                                      "orderInLayer": 50)") +
        ", " +
        sprite("Near", 0, -3.4f, R"("sprite": "sprites/red.svg", "sortingLayer": "Foreground")") +
        "]");
    frame();
    struct Probe {
        int x, y;
        Rgb colour;
        const char* what;
    };
    // The offsets assume squares one unit (72 px) wide. Red then covers columns 604 to 676 and
    // green about 633 to 705, so column 686 is green alone. Far covers rows 540 to 612 and Near
    // about 569 to 641: row 556 shows only Far, while row 604 lies in both and must show Near.
    const Probe probes[] = {
        {5, 5, {0, 0, 255}, "background"},
        {kCx, kCy, {255, 0, 0}, "red drawn over green by its order"},
        {kCx + kUnit / 2 + 10, kCy, {0, 255, 0}, "green where red does not reach"},
        {kCx + 3 * kUnit, kCy, {128, 0, 128}, "half-transparent red over blue"},
        {kCx - 3 * kUnit - 20, kCy, {0, 0, 0}, "mirrored: black on the left"},
        {kCx - 3 * kUnit + 20, kCy, {255, 255, 255}, "mirrored: white on the right"},
        {kCx, kCy + 3 * kUnit - 20, {0, 255, 0}, "the background layer, whatever its order"},
        {kCx, kCy + static_cast<int>(3.4f * kUnit), {255, 0, 0}, "the foreground layer on top"},
        {kCx, kCy - 3 * kUnit, {0, 0, 255}, "nothing above"},
    };
    for (const Probe& p : probes) expectNear(pixel(p.x, p.y), p.colour, 3, p.what);
}

TEST_F(Frame, TheViewportLimitsTheCameraToItsPartOfTheScreen) {
    // The viewport covers a quarter to three quarters of the width, columns 320 to 960, so column
    // 100 is outside and the middle is inside.
    loadScene("[" + camera(R"(, "viewport": [0.25, 0, 0.5, 1])") + "]");
    frame();
    expectNear(pixel(100, kCy), {0, 0, 0}, 0, "outside the viewport");
    expectNear(pixel(kCx, kCy), {0, 0, 255}, 0, "inside the viewport");
}

TEST_F(Frame, TheScreenshotFileHoldsTheFrame) {
    loadScene("[" + camera() + ", " + sprite("Red", 0, 0, R"("sprite": "sprites/red.svg")") + "]");
    frame();
    std::string file = (root_ / "shot.png").string(), error;
    ASSERT_TRUE(render().saveScreenshot(file, error)) << error;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The file may load in another pixel layout; converting it lets at() read each pixel as one
    // 32-bit word with red in bits 16 to 23.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    // Freed before the next ASSERT, which would leave the test at once and leak it.
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);
    auto at = [&](int x, int y) {
        // The pitch is in bytes and may include padding, so it is divided by 4 to step in words.
        // With a pitch of 5120, pixel (640, 360) is word 360 * 5120 / 4 + 640 = 461440.
        Uint32 v = static_cast<const Uint32*>(shot->pixels)[y * shot->pitch / 4 + x];
        return Rgb{static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255),
                   static_cast<int>(v & 255)};
    };
    expectNear(at(kCx, kCy), {255, 0, 0}, 2, "sprite in the file");
    expectNear(at(5, 5), {0, 0, 255}, 2, "background in the file");
    SDL_FreeSurface(shot);
    // Saving into a folder that does not exist must return false and put the path in the error,
    // not create the folder.
    EXPECT_FALSE(render().saveScreenshot((root_ / "no-such-folder" / "x.png").string(), error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}

TEST_F(Frame, TheLightMapDarkensTheSceneAndLightsBrightenIt) {
    // camera() has already written a blue backgroundColor; these fields repeat the key, and the
    // grey and white expected below depend on the later value winning.
    loadScene("[" + camera(R"(, "backgroundColor": "#ffffff")") + R"(,
      {"name": "Night", "components": [{"type": "Light2D", "lightType": "Global", "intensity": 0.25}]},
      {"name": "Lamp", "position": [-4, 0], "components": [{"type": "Light2D", "intensity": 1,
         "outerRadius": 2, "innerRadius": 1, "color": [1, 0.5, 0, 1]}]},
      )" + sprite("Sign", 4, 0, R"("sprite": "sprites/green.svg", "unlit": true)") +
              "]");
    frame();
    // A quarter of white is 0.25 * 255, about 64.
    expectNear(pixel(kCx, 40), {64, 64, 64}, 4, "ambient only");
    // With the lamp added to the ambient 64 on white, red reaches the cap of 255, green comes to
    // about 64 + 128 = 192 and blue stays near 64, which the three limits below bracket.
    Rgb lit = pixel(kCx - 4 * kUnit, kCy);
    EXPECT_GE(lit.r, 250) << "full light at the lamp, tinted by its orange";
    EXPECT_LT(lit.g, 240);
    EXPECT_LT(lit.b, lit.g - 20);
    // This point is at x = -1, three units from the lamp and so past its outer radius of 2.
    expectNear(pixel(kCx - 4 * kUnit + 3 * kUnit, kCy), {64, 64, 64}, 6, "beyond the outer radius");
    expectNear(pixel(kCx + 4 * kUnit, kCy), {0, 255, 0}, 2, "unlit sprites keep their colour");
    // Without a global light nothing is darkened.
    world().findByName("Night")->setActive(false);
    // The lamp is still active here, so this shows that it is the global light that brings on the
    // darkening.
    frame();
    expectNear(pixel(kCx, 40), {255, 255, 255}, 0, "no global light");
}

TEST_F(Frame, EachSvgSizeIsRasterizedOnce) {
    std::string entities = "[" + camera();
    // Forty tiles in an 8 by 5 grid share one picture at one size, so neither more sprites nor
    // more frames may raise the count.
    for (int i = 0; i < 40; ++i)
        entities += ", " + sprite("Tile " + std::to_string(i), static_cast<float>(i % 8) - 4,
                                  static_cast<float>(i / 8) - 2, R"("sprite": "sprites/red.svg")");
    loadScene(entities + "]");
    const platform::SpriteTextureCache& cache = render().textures();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(cache.rasterizationCount(), 1);
    auto* cam = world().findByName("Main Camera")->getComponent<platform::Camera>();
    cam->orthographicSize = 2.5f;  // zoomed in: twice the pixels, one new picture
    for (int i = 0; i < 5; ++i) frame();
    // ASSERT, because the next line reads the second entry and would run past the end if there
    // were only one.
    ASSERT_EQ(cache.rasterizationCount(), 2);
    // Half the orthographic size doubles the scale from 72 to 144 pixels a unit; the 2 pixels of
    // slack allow for rounding of either width.
    EXPECT_GE(cache.rasterizations()[1].width, 2 * cache.rasterizations()[0].width - 2);
    cam->orthographicSize = 5;  // back: the first picture is still there
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(cache.rasterizationCount(), 2);
}

// Past 16-bit pixel coordinates the software renderer would crash: a cover scaled up to open
// the screen still shows what falls on the screen, mirrored as well, and sprites parked far
// off screen show nothing.
TEST_F(Frame, SpritesFarLargerThanTheScreenOrFarOffItDrawSafely) {
    loadScene("[" + camera() + ", " +
              sprite("Huge", 0, 0, R"("sprite": "sprites/half.svg", "flipX": true)") + ", " +
              sprite("Far", 99999, 99999, R"("sprite": "sprites/red.svg")") + "]");
    // 1000 units across: 72000 pixels, its middle on the screen's middle.
    world().findByName("Huge")->setLocalScale({1000, 1000});
    // Even at 500 units across, its near edge is at 99999 - 250 = 99749 units, millions of pixels
    // off the screen.
    world().findByName("Far")->setLocalScale({500, 500});
    frame();
    // Drawn scaled from the largest picture there is (4094 px for 72000), so the edge in the
    // middle is about a texel soft: 20 px from it is within a few levels of the colour.
    expectNear(pixel(kCx - 20, kCy), {0, 0, 0}, 8, "mirrored: black left of the middle");
    expectNear(pixel(kCx + 20, kCy), {255, 255, 255}, 8, "mirrored: white right of it");
    expectNear(pixel(5, 5), {0, 0, 0}, 0, "black to the left edge");
    expectNear(pixel(1275, 715), {255, 255, 255}, 0, "white to the right edge");
}

TEST_F(Frame, OverlayDrawersRunInOrderUntilTheirOwnerGoes) {
    loadScene("[" + camera() + "]");
    // The drawers capture this by reference, so it has to outlive every frame drawn while they are
    // registered.
    std::vector<int> calls;
    platform::Entity* menu = world().createEntity("Menu");
    platform::Entity* hud = world().createEntity("Hud");
    // Registered first but with the higher number, so the expected {5, 100} shows that the number
    // sets the order, not registration.
    render().addOverlayDrawer(*menu, 100,
                              [&](SDL_Renderer*, platform::Vec2) { calls.push_back(100); });
    render().addOverlayDrawer(*hud, 5, [&](SDL_Renderer* r, platform::Vec2 screen) {
        calls.push_back(5);
        EXPECT_EQ(screen, platform::Vec2(1280, 720));
        SDL_SetRenderDrawColor(r, 255, 255, 0, 255);
        SDL_Rect box{0, 0, 20, 20};
        SDL_RenderFillRect(r, &box);
    });
    frame();
    EXPECT_EQ(calls, (std::vector<int>{5, 100}));
    expectNear(pixel(10, 10), {255, 255, 0}, 0, "drawn over the world");
    world().destroy(menu);
    // One frame passes after destroy() before the calls are cleared, so only the following frame
    // has to be free of the menu's drawer. The hud's must still run.
    frame();
    calls.clear();
    frame();
    EXPECT_EQ(calls, (std::vector<int>{5}));
}

}  // namespace
