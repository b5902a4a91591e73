/*
 * Checks where widgets land on the screen, and that a scene with a bad widget setting is refused.
 * The layout tests build a scene, set anchors, pivots and scales on UiRect, and compare
 * screenRectOf with rectangles worked out by hand in pixels. Canvas units have y pointing up and
 * the screen has y pointing down, so the expected values flip the vertical offsets.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_geometry.h"
#include "ui_test_support.h"

using namespace platform;
using uitest::makeScene;

namespace {

// A hundredth of a pixel of slack absorbs float rounding, which scales such as 0.7071 bring in.
void expectRect(const SDL_FRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.w, w, 0.01f);
    EXPECT_NEAR(r.h, h, 0.01f);
}

}  // namespace

// A corner widget and a stretched bar keep their places on screens of other sizes and shapes.
TEST(CanvasLayout, ScalesWithTheScreenAndKeepsAnchors) {
    struct Case {
        const char* name;
        Vec2 screen;
        // 0 follows the width, 1 the height. In between, the two ratios blend by powers, not by a
        // plain average: 640x720 has ratios 0.5 and 1, and half way gives sqrt(0.5 * 1) = 0.7071,
        // not 0.75.
        float match;
        float scale;  // pixels per canvas unit
    };
    const Case cases[] = {
        {"reference size", {1280, 720}, 0.5f, 1},
        {"twice as large", {2560, 1440}, 0.5f, 2},
        {"narrow, keeping the width", {640, 720}, 0, 0.5f},
        {"narrow, keeping the height", {640, 720}, 1, 1},
        {"narrow, half way", {640, 720}, 0.5f, 0.70710678f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = makeScene(c.screen);
        Canvas* canvas = s.canvas->getComponent<Canvas>();
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scale(), c.scale, 1e-4f);

        // 100x40 in the top-right corner, 20 units in from both edges.
        Entity* corner = s.widget("Corner", {-20, -20}, {100, 40});
        UiRect* r = corner->getComponent<UiRect>();
        // With anchor and pivot both on the top-right corner, the position (-20, -20) is the gap
        // between the two corners. The left edge is then 20 + 100 = 120 units from the right side:
        // at scale 2 on a 2560 wide screen, x is 2560 - 240 = 2320.
        r->anchorMin = r->anchorMax = r->pivot = {1, 1};
        float k = c.scale;
        expectRect(screenRectOf(*corner), c.screen.x - 120 * k, 20 * k, 100 * k, 40 * k);

        // A bar across the bottom, 10 units in from the sides, 30 high.
        Entity* bar = s.widget("Bar", {0, 0}, {-20, 30});
        UiRect* b = bar->getComponent<UiRect>();
        // The anchors span the full width, so the size's x is added to the canvas width instead of
        // being the width itself: 1280 - 20 = 1260 at the reference size, 10 units short on each
        // side. The pivot on the lower edge keeps the bar standing on the bottom of the screen.
        b->anchorMin = {0, 0};
        b->anchorMax = {1, 0};
        b->pivot = {0.5f, 0};
        expectRect(screenRectOf(*bar), 10 * k, c.screen.y - 30 * k, c.screen.x - 20 * k, 30 * k);

        // Screen and canvas points map back and forth.
        Vec2 p = canvas->fromScreen({c.screen.x * 0.25f, c.screen.y * 0.75f});
        Vec2 back = canvas->toScreen(p);
        EXPECT_NEAR(back.x, c.screen.x * 0.25f, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y * 0.75f, 1e-3f);
    }
}

TEST(CanvasLayout, ChildrenFollowTheirParentsRectAndScale) {
    auto s = makeScene();
    Entity* panel = s.widget("Panel", {100, 0}, {400, 200});
    panel->setLocalScale({0.5f, 0.5f});
    Entity* child = s.widget("Child", {0, 0}, {0, 0}, panel);
    UiRect* r = child->getComponent<UiRect>();
    r->anchorMin = {0, 0};
    // A size of zero adds nothing to the anchored area, so the child is the left half of its
    // panel: 200x200 units, drawn as 100x100 because the panel's scale applies to its children
    // too.
    r->anchorMax = {0.5f, 1};
    // The panel is 400x200 at x 740 (centre), scaled by half around its centre: 200x100.
    expectRect(screenRectOf(*panel), 640, 310, 200, 100);
    expectRect(screenRectOf(*child), 640, 310, 100, 100);
}

// Each case spoils one field, and the error must name the scene file, the entity, the component
// and the field, so that whoever edits the content can find the spot. Equal minValue and maxValue
// leave a slider no range, and the error is put on maxValue.
TEST(CanvasLayout, BadSettingsStopTheSceneWithTheirField) {
    struct Case {
        const char* component;
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {"Canvas", R"({"type": "Canvas", "referenceResolution": [0, 720]})", "referenceResolution"},
        {"Canvas", R"({"type": "Canvas", "matchWidthOrHeight": 2})", "matchWidthOrHeight"},
        {"Slider", R"({"type": "Slider", "minValue": 1, "maxValue": 1})", "maxValue"},
        {"Text", R"({"type": "Text", "font": "gothic"})", "font"},
        {"Text", R"({"type": "Text", "fontSize": 0})", "fontSize"},
        {"OnScreenStick", R"({"type": "OnScreenStick", "movementRange": -5})", "movementRange"},
        {"EventSystem", R"({"type": "EventSystem", "repeatInterval": 0})", "repeatInterval"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        World world;
        nlohmann::json doc = {
            {"entities", {{{"name", "Widget"}, {"components", {nlohmann::json::parse(c.json)}}}}}};
        try {
            world.loadSceneDocument(doc, {"menu", -1, "scenes/menu.json"});
            // Reached only when the load throws nothing. It records the failure without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("scenes/menu.json"), std::string::npos) << m;
            EXPECT_NE(m.find("Widget"), std::string::npos) << m;
            EXPECT_NE(m.find(c.component), std::string::npos) << m;
            EXPECT_NE(m.find(c.field), std::string::npos) << m;
        }
    }
}
