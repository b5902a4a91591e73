// The stick widget's value is the input system's on-screen stick, however it was set: a value
// from an --input script reads on the widget and moves its knob as a drag to it would.
#include <gtest/gtest.h>

#include "platform/ui/on_screen_stick.h"
#include "ui_test_support.h"

using namespace platform;
using uitest::makeScene;

TEST(StickValue, AScriptedValueReadsOnTheWidgetAndMovesItsKnob) {
    struct Case {
        const char* name;
        Vec2 value;
        Vec2 knob;  // canvas units from where the knob rests
    };
    const Case cases[] = {
        {"half right", {0.5f, 0}, {25, 0}},
        {"full down", {0, -1}, {0, -50}},
        {"a corner stays within the range", {1, 1}, {35.355339f, 35.355339f}},
        {"back to rest", {0, 0}, {0, 0}},
    };
    auto s = makeScene();
    Entity* knob = s.widget("Stick", {-500, -200}, {120, 120});
    OnScreenStick* stick = knob->addComponent<OnScreenStick>();
    stick->movementRange = 50;
    s.step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.input->scriptedStick(c.value.x, c.value.y);
        s.step();
        EXPECT_EQ(stick->value(), c.value);
        EXPECT_EQ(stick->horizontal(), c.value.x);
        EXPECT_EQ(stick->vertical(), c.value.y);
        EXPECT_FALSE(stick->isHeld());
        const Vec2 at = knob->getComponent<UiRect>()->anchoredPosition - Vec2{-500, -200};
        EXPECT_NEAR(at.x, c.knob.x, 1e-3f);
        EXPECT_NEAR(at.y, c.knob.y, 1e-3f);
    }
}

TEST(StickValue, AFingerTakesOverFromAScriptedValueAndLettingGoRests) {
    auto s = makeScene();
    Entity* knob = s.widget("Stick", {0, 0}, {120, 120});
    OnScreenStick* stick = knob->addComponent<OnScreenStick>();
    stick->movementRange = 50;
    s.step();
    s.input->scriptedStick(-1, 0);
    s.step();
    ASSERT_EQ(stick->horizontal(), -1);

    s.pointer({640, 360}, true);
    s.step();
    s.pointer({665, 360}, true);  // half the range to the right
    s.step();
    EXPECT_TRUE(stick->isHeld());
    EXPECT_NEAR(stick->horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(knob->getComponent<UiRect>()->anchoredPosition.x, 25, 1e-3f);

    s.pointer({665, 360}, false);
    s.step();
    EXPECT_EQ(stick->value(), (Vec2{0, 0}));
    EXPECT_EQ(knob->getComponent<UiRect>()->anchoredPosition, (Vec2{0, 0}));
}
