// The fixed-aspect viewport and the bars outside it.
#include "camera/cameraPocket.h"
#include "camera/fixedAspectRatio.h"
#include "camera_fixture.h"
#include "platform/ui/ui_rect.h"

namespace cameratest {
namespace {

struct Screen {
    const char* name;
    int width;
    int height;
    // In fractions of the screen, not pixels.
    platform::ViewportRect expected;
};

TEST_F(CameraTest, PocketViewportKeepsSixteenByNine) {
    // On 1024 x 768 the picture is 1024 / (16 / 9) = 576 high, which is 0.75 of the screen, and
    // the other 0.25 is split into 0.125 at each end. On 2:1 the width is 1.7778 / 2 = 0.8889.
    const Screen rows[] = {
        {"16:9 uses the whole screen", 1920, 1080, {0, 0, 1, 1}},
        {"4:3 gets bars above and below", 1024, 768, {0, 0.125f, 1, 0.75f}},
        {"2:1 gets bars left and right", 2000, 1000, {0.0555556f, 0, 0.8888889f, 1}},
    };
    platform::Entity* e = world->createEntity("Main Camera");
    auto* cam = e->addComponent<platform::Camera>();
    e->addComponent<quimby::cameraPocket>();
    // One camera goes through the rows in turn, so the bars of one shape must be gone in the next:
    // y has to return from 0.125 to 0 in the last row.
    for (const Screen& row : rows) {
        SCOPED_TRACE(row.name);
        screen(row.width, row.height);
        frames();  // follows the screen every frame
        EXPECT_NEAR(cam->viewport.x, row.expected.x, 1e-4f);
        EXPECT_NEAR(cam->viewport.y, row.expected.y, 1e-4f);
        EXPECT_NEAR(cam->viewport.width, row.expected.width, 1e-4f);
        EXPECT_NEAR(cam->viewport.height, row.expected.height, 1e-4f);
    }
}

TEST_F(CameraTest, BarsAreSizedOnceAtStart) {
    screen(2000, 1000);  // wider than 16:9: bars at the sides
    platform::Entity* canvas = world->createEntity("Bars");
    auto* top = world->createEntity("Top", canvas)->addComponent<platform::UiRect>();
    auto* bottom = world->createEntity("Bottom", canvas)->addComponent<platform::UiRect>();
    auto* bars = canvas->addComponent<quimby::fixedAspectRatio>();
    bars->topBar = top;
    bars->bottomBar = bottom;
    frames();
    // The spare width is 2000 - 1777.78 = 222.22, so each bar is 111.11 wide and is shifted by
    // half of that, 55.56, one to each side.
    const float b = (2000 - 1.7777778f * 1000) * 0.5f;
    EXPECT_NEAR(top->sizeDelta.x, b, 1e-2f);
    EXPECT_FLOAT_EQ(top->sizeDelta.y, 0);
    EXPECT_NEAR(top->anchoredPosition.x, -b / 2, 1e-2f);
    EXPECT_NEAR(bottom->anchoredPosition.x, b / 2, 1e-2f);
    // This screen is narrower than 16:9 and would need bars above and below, so unchanged side
    // bars prove that the sizes are not worked out again.
    screen(1024, 768);
    frames(3);
    EXPECT_NEAR(top->sizeDelta.x, b, 1e-2f);
    EXPECT_NEAR(bottom->anchoredPosition.x, b / 2, 1e-2f);
}

// Checks the calculation alone, without a world: 768 - 576 = 192 spare, so each bar is 96 high and
// shifted by 48.
TEST(FixedAspectBars, NarrowScreenGetsBarsAboveAndBelow) {
    const auto bars = quimby::fixedAspectRatio::barsFor({1024, 768}, 16.0f / 9.0f);
    const float a = (768 - 1024 / (16.0f / 9.0f)) * 0.5f;
    EXPECT_FLOAT_EQ(bars.size.x, 0);
    EXPECT_NEAR(bars.size.y, a, 1e-3f);
    EXPECT_NEAR(bars.topPosition.y, a / 2, 1e-3f);
    EXPECT_NEAR(bars.bottomPosition.y, -a / 2, 1e-3f);
}

}  // namespace
}  // namespace cameratest
