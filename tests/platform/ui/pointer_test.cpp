/*
 * Feeds scripted finger positions in screen pixels to buttons, hold buttons and the on-screen
 * stick, and checks what each reports. Events queued by the pointer calls take effect when the
 * scene steps, so the tests put a step between the stages of a gesture, except where two events in
 * one frame are the point. Results are read from the widget itself and also from the recorder or
 * the input system, so that both ends agree.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/pointer_button.h"
#include "ui_test_support.h"

using namespace platform;
using uitest::makeScene;

// The button is 200x60 at the screen's centre (540..740, 330..390 in pixels).
TEST(PointerInput, AButtonClicksOnlyWhenPressedAndReleasedOverIt) {
    struct Case {
        const char* name;
        Vec2 down, up;
        // A larger widget added after the button lies over it and takes the press in its place.
        bool covered = false;
        bool interactable = true;
        int clicks;
    };
    const Case cases[] = {
        {"tap inside", {640, 360}, {640, 360}, false, true, 1},
        {"press inside, drag out, release", {640, 360}, {900, 360}, false, true, 0},
        {"press outside, release inside", {900, 360}, {640, 360}, false, true, 0},
        {"covered by a later sibling", {640, 360}, {640, 360}, true, true, 0},
        {"not interactable", {640, 360}, {640, 360}, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = makeScene();
        Button* b = s.widget("Play", {0, 0})->addComponent<Button>();
        b->interactable = c.interactable;
        b->onClick.push_back(operationCall(s.recorder->entity(), "hit"));
        if (c.covered) s.widget("Cover", {0, 0}, {400, 200});
        s.step();
        s.pointer(c.down, true);
        s.step();
        // Still down: this moves the finger to where it will lift, a frame before the release. In
        // the drag-out case x = 900 is beyond the button's right edge at 740, so the release does
        // not click.
        s.pointer(c.up, true);
        s.step();
        s.pointer(c.up, false);
        s.step();
        EXPECT_EQ(b->clickCount(), c.clicks);
        EXPECT_EQ(s.recorder->calls.size(), static_cast<size_t>(c.clicks));
    }
}

TEST(PointerInput, APressAndReleaseWithinOneFrameIsATap) {
    auto s = makeScene();
    Button* b = s.widget("Play", {0, 0})->addComponent<Button>();
    s.step();
    s.pointer({640, 360}, true);
    s.pointer({640, 360}, false);
    s.step();  // the finger is down for this frame
    // The click comes with the release, which is held back to the next frame, so nothing is
    // counted yet.
    EXPECT_EQ(b->clickCount(), 0);
    s.step();  // and lifted in the next
    EXPECT_EQ(b->clickCount(), 1);
    EXPECT_EQ(s.events->selected(), &b->entity());  // a pressed widget takes the selection
}

TEST(PointerInput, PointerButtonReportsPressAndReleaseWhereverTheFingerGoes) {
    auto s = makeScene();
    PointerButton* fly = s.widget("Fly", {0, 0})->addComponent<PointerButton>();
    // Both lists call the same operation with no fixed argument, so the true or false in the
    // record comes from the button itself.
    fly->onDown.push_back(operationCall(s.recorder->entity(), "flag"));
    fly->onUp.push_back(operationCall(s.recorder->entity(), "flag"));
    std::vector<bool> heard;
    fly->addListener(*s.recorder, [&](bool down) { heard.push_back(down); });
    s.step();

    s.pointer({640, 360}, true, 1);
    s.step();
    EXPECT_TRUE(fly->isHeld());
    s.pointer({1000, 100}, true, 1);  // slides off the button: still held
    s.step(3);
    EXPECT_TRUE(fly->isHeld());
    s.pointer({1000, 100}, false, 1);
    s.step();
    EXPECT_FALSE(fly->isHeld());

    // Hidden while held: released at once.
    s.pointer({640, 360}, true, 2);
    s.step();
    // No step runs before the next check, so the release has to happen within setActive. The
    // finger lifting afterwards must not report a second release, which is why the record ends
    // with a single "flag:false".
    fly->entity().setActive(false);
    EXPECT_FALSE(fly->isHeld());
    s.pointer({640, 360}, false, 2);
    s.step();

    EXPECT_EQ(s.recorder->calls,
              (std::vector<std::string>{"flag:true", "flag:false", "flag:true", "flag:false"}));
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
}

TEST(PointerInput, OnScreenStickGivesTheDragWithinItsRange) {
    struct Case {
        const char* name;
        Vec2 screen;
        Vec2 drag;  // pixels, y down
        Vec2 value;
    };
    // The value is the drag in canvas units divided by the range of 50, with up positive. On the
    // screen twice as large, 50 pixels are 25 units, so 0.5. The diagonal drag is about 283 units
    // long and is cut to the range with its direction kept, giving 0.7071 on each axis instead of
    // 1.
    const Case cases[] = {
        {"half right", {1280, 720}, {25, 0}, {0.5f, 0}},
        {"beyond the range", {1280, 720}, {300, 0}, {1, 0}},
        {"down the screen is negative", {1280, 720}, {0, 30}, {0, -0.6f}},
        {"diagonal, clamped to the circle", {1280, 720}, {-200, -200}, {-0.70710678f, 0.70710678f}},
        {"on a screen twice as large", {2560, 1440}, {50, 0}, {0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = makeScene(c.screen);
        Entity* knob = s.widget("Stick", {0, 0}, {120, 120});
        OnScreenStick* stick = knob->addComponent<OnScreenStick>();
        stick->movementRange = 50;
        s.step();
        Vec2 centre = c.screen * 0.5f;
        s.pointer(centre, true);
        s.step();
        // The drag comes a frame after the press, so the stick already has hold of the finger when
        // it moves.
        s.pointer(centre + c.drag, true);
        s.step();
        EXPECT_NEAR(stick->horizontal(), c.value.x, 1e-4f);
        EXPECT_NEAR(stick->vertical(), c.value.y, 1e-4f);
        EXPECT_NEAR(s.input->onScreenStick().x, c.value.x, 1e-4f);
        EXPECT_NEAR(s.input->onScreenStick().y, c.value.y, 1e-4f);
        s.pointer(centre + c.drag, false);
        s.step();
        // Compared exactly: one frame after the release, both the value and the knob are back at
        // zero, with no gradual return.
        EXPECT_EQ(s.input->onScreenStick(), (Vec2{0, 0}));
        EXPECT_EQ(knob->getComponent<UiRect>()->anchoredPosition, (Vec2{0, 0}));
    }
}
