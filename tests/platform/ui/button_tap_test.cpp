// A finger that lands on an on-screen button and lifts before the next frame holds the button
// for one frame, so whatever reads the button each frame (the hero's dash) sees the tap.
#include <gtest/gtest.h>

#include "platform/ui/pointer_button.h"
#include "ui_test_support.h"

using namespace platform;
using uitest::makeScene;

TEST(ButtonTap, ATapWithinOneFrameHoldsThePointerButtonForThatFrame) {
    auto s = makeScene();
    PointerButton* dash = s.widget("Dash", {0, 0})->addComponent<PointerButton>();
    std::vector<bool> heard;
    dash->addListener(*s.recorder, [&](bool down) { heard.push_back(down); });
    s.step();
    s.pointer({640, 360}, true);
    s.pointer({640, 360}, false);
    s.step();
    EXPECT_TRUE(dash->isHeld());
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    s.step();
    EXPECT_FALSE(dash->isHeld());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}
