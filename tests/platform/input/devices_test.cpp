/*
 * Tests how device state becomes action values, pointers and press or release edges. Each test
 * takes a fresh system from makeInput, queues changes through the scripted calls or raw
 * DeviceEvents, runs frame() to apply them and then reads the results. Edges such as
 * pressedThisFrame last for one frame, so the number of frame() calls between a change and a check
 * matters. The on-screen stick test is the exception: it sets the stick and reads it without a
 * frame.
 */
#include <gtest/gtest.h>

#include "input_test_support.h"

using namespace platform;
using inputtest::frame;
using inputtest::makeInput;

// The pad and the touchscreen are tracked apart, so a press on one must not hide a press on the
// other in the same frame.
TEST(InputDevices, GamepadPressAndTouchInTheSameFrameAreBothSeen) {
    auto input = makeInput();
    EXPECT_FALSE(input->gamepadPresent());
    input->scriptedPadButton("a", true);
    input->scriptedTouch(0, 0.5f, 0.5f, true);
    frame(*input);
    EXPECT_TRUE(input->gamepadPresent());
    EXPECT_TRUE(input->gamepadAnyControlPressedThisFrame());
    EXPECT_TRUE(input->touchscreenPresent());
    EXPECT_TRUE(input->primaryTouchPressedThisFrame());

    // Held controls are not pressed again in later frames.
    frame(*input);
    EXPECT_FALSE(input->gamepadAnyControlPressedThisFrame());
    EXPECT_FALSE(input->primaryTouchPressedThisFrame());

    // The finger lifts and lands in separate frames while pad a stays down, so the last frame has
    // a new touch press but no new pad press.
    input->scriptedTouch(0, 0.5f, 0.5f, false);
    frame(*input);
    input->scriptedTouch(0, 0.5f, 0.5f, true);
    frame(*input);
    EXPECT_FALSE(input->gamepadAnyControlPressedThisFrame());
    EXPECT_TRUE(input->primaryTouchPressedThisFrame());
}

// The press point is 0.5, inclusive and by magnitude: -0.5 on lefty counts, 0.49 on a trigger does
// not. Going from 0.6 to 0.9 is no press, because the axis was past the point already.
TEST(InputDevices, AnyGamepadControlCountsFromTheDefaultPressPoint) {
    struct Case {
        const char* axis;
        float from, to;
        bool pressed;
    };
    const Case cases[] = {
        {"leftx", 0.0f, 0.4f, false},       {"leftx", 0.0f, 0.6f, true},
        {"lefty", 0.0f, -0.5f, true},       {"leftx", 0.6f, 0.9f, false},
        {"righttrigger", 0.0f, 0.5f, true}, {"righttrigger", 0.0f, 0.49f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.axis) + " " + std::to_string(c.from) + " -> " +
                     std::to_string(c.to));
        auto input = makeInput();
        input->scriptedPadAxis(c.axis, c.from);
        // This frame settles the starting value. Without it both changes would land in one frame,
        // and 0.6 to 0.9 would look like a press from rest.
        frame(*input);
        input->scriptedPadAxis(c.axis, c.to);
        frame(*input);
        EXPECT_EQ(input->gamepadAnyControlPressedThisFrame(), c.pressed);
    }
}

// Move's leftx has a dead zone of 0.2: 0.15 reads 0, while 0.25 reads 0.25 and is not stretched to
// (0.25 - 0.2) / 0.8 = 0.0625. Values beyond the range are clamped, so 3.0 reads 1. Up turns the
// sign of lefty round, and the on-screen stick has no dead zone, so its 0.15 passes through.
TEST(InputDevices, DeadZonesSilenceSmallDeflectionsAndKeepLargerOnesUnscaled) {
    struct Case {
        const char* control;
        float value;
        const char* action;
        float reads;
    };
    const Case cases[] = {
        {"leftx", 0.15f, "Move", 0.0f},  {"leftx", 0.25f, "Move", 0.25f},
        {"leftx", 0.5f, "Move", 0.5f},   {"leftx", -1.0f, "Move", -1.0f},
        {"leftx", 3.0f, "Move", 1.0f},   {"lefty", -0.5f, "Up", 0.5f},
        {"stick", 0.15f, "Move", 0.15f}, {"stick", -0.5f, "Move", -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.value));
        auto input = makeInput();
        // "stick" is this table's word for the on-screen stick, not a pad axis name, so it needs
        // its own call.
        if (std::string(c.control) == "stick") {
            input->scriptedStick(c.value, 0);
        } else {
            input->scriptedPadAxis(c.control, c.value);
        }
        frame(*input);
        EXPECT_FLOAT_EQ(input->action(c.action).readFloat(), c.reads);
    }
}

// Up and Right together make (1, 1), of length 1.414; scaled back to length 1, each part is
// 0.7071.
TEST(InputDevices, VectorsKeepDiagonalsWithinTheUnitCircle) {
    auto input = makeInput();
    input->scriptedKey("Up", true);
    input->scriptedKey("Right", true);
    frame(*input);
    Vec2 v = input->action("Nav").readVec2();
    EXPECT_NEAR(v.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(v.y, 0.7071f, 1e-3f);
    EXPECT_TRUE(input->keyboardAnyKeyPressedThisFrame());
}

// Move binds the d-pad's x alone, so the diagonal is not scaled down as it is for a vector: x
// reads 1, not 0.7071.
TEST(InputDevices, OneAxisOfTheDpadStaysFullOnDiagonals) {
    auto input = makeInput();
    input->scriptedPadButton("dpright", true);
    input->scriptedPadButton("dpup", true);
    frame(*input);
    EXPECT_EQ(input->action("Move").readFloat(), 1.0f);
}

// Touch positions come in as fractions of the screen and go out in pixels: 0.25 of 800 is 200 and
// 0.5 of 600 is 300.
TEST(InputDevices, TouchesArePixelPointersAndTheFirstFingerIsPrimary) {
    auto input = makeInput();
    input->setScreenSize({800, 600});
    input->scriptedTouch(3, 0.25f, 0.5f, true);
    frame(*input);
    PointerState p = input->pointer();
    EXPECT_TRUE(p.down && p.pressedThisFrame);
    EXPECT_EQ(p.finger, 3);
    EXPECT_EQ(p.position, Vec2(200, 300));
    EXPECT_TRUE(input->action("Fly").isPressed());

    // A second finger is another pointer, not a new primary touch.
    input->scriptedTouch(4, 1.0f, 1.0f, true);
    // A down event for a finger that is already down moves it, so it must not set pressedThisFrame
    // again.
    input->scriptedTouch(3, 0.5f, 0.5f, true);  // the first finger moves
    frame(*input);
    EXPECT_FALSE(input->primaryTouchPressedThisFrame());
    // ASSERT, since both entries are indexed next. The finger that landed first keeps index 0.
    ASSERT_EQ(input->pointers().size(), 2u);
    EXPECT_EQ(input->pointers()[0].position, Vec2(400, 300));
    EXPECT_FALSE(input->pointers()[0].pressedThisFrame);
    EXPECT_TRUE(input->pointers()[1].pressedThisFrame);

    input->scriptedTouch(3, 0.5f, 0.5f, false);
    frame(*input);
    // In the frame of its release the lifted finger is still the one pointer() reports, so a
    // reader can see where and that it ended; finger 4 takes over a frame later.
    EXPECT_TRUE(input->pointer().releasedThisFrame);
    EXPECT_EQ(input->pointer().finger, 3);
    EXPECT_TRUE(input->action("Fly").isPressed());  // finger 4 still holds it
    frame(*input);
    EXPECT_EQ(input->pointer().finger, 4);
    EXPECT_EQ(input->pointers().size(), 1u);
}

TEST(InputDevices, TheMouseIsAFingerAndAClick) {
    auto input = makeInput();
    input->setScreenSize({100, 100});
    // A move without a button updates the pointer's position but adds no entry to pointers(),
    // which lists what is touching.
    input->queue({DeviceEvent::Kind::PointerMove, kMouseFinger, false, 0.1f, 0.2f});
    frame(*input);
    EXPECT_FALSE(input->pointer().down);
    EXPECT_EQ(input->pointer().position, Vec2(10, 20));
    EXPECT_TRUE(input->pointers().empty());

    input->queue({DeviceEvent::Kind::PointerDown, kMouseFinger, true, 0.25f, 0.5f});
    frame(*input);
    EXPECT_TRUE(input->mouseClickedThisFrame());
    EXPECT_TRUE(input->primaryTouchPressedThisFrame());
    EXPECT_EQ(input->pointer().finger, kMouseFinger);
    EXPECT_EQ(input->pointer().position, Vec2(25, 50));

    // The release must show through the pointer without counting as another click.
    input->queue({DeviceEvent::Kind::PointerUp, kMouseFinger, false, 0.3f, 0.4f});
    frame(*input);
    EXPECT_TRUE(input->pointer().releasedThisFrame);
    EXPECT_FALSE(input->mouseClickedThisFrame());
}

// A reset has to end what was held as a normal release would: Fly gets its release edge in the
// same frame, and the axis returns to 0 instead of staying at -0.8.
TEST(InputDevices, ThePadGoingAwayLetsGoOfWhatItHeld) {
    auto input = makeInput();
    input->scriptedPadButton("a", true);
    input->scriptedPadAxis("leftx", -0.8f);
    frame(*input);
    input->queue({DeviceEvent::Kind::PadReset});
    frame(*input);
    EXPECT_TRUE(input->action("Fly").wasReleasedThisFrame());
    EXPECT_FALSE(input->action("Fly").isPressed());
    EXPECT_EQ(input->action("Move").readFloat(), 0.0f);
    EXPECT_FALSE(input->action("Move").inProgress());
}

// ReleaseAll stands for keys and fingers whose own up events may not arrive. Left was holding Move
// and the touch was holding Fly, so both actions must come to rest.
TEST(InputDevices, LosingTheFocusLetsGoOfKeysAndFingers) {
    auto input = makeInput();
    input->scriptedKey("Left", true);
    input->scriptedTouch(0, 0.5f, 0.5f, true);
    frame(*input);
    input->queue({DeviceEvent::Kind::ReleaseAll});
    frame(*input);
    EXPECT_EQ(input->action("Move").readFloat(), 0.0f);
    EXPECT_TRUE(input->pointer().releasedThisFrame);
    EXPECT_FALSE(input->action("Fly").isPressed());
}

// Each part is clamped by itself: x goes from -2 to -1 and y stays 0.3, although the result is
// slightly longer than 1. No frame is run, because the stick does not go through the event queue.
TEST(InputDevices, TheOnScreenStickIsClampedAndReadAtOnce) {
    auto input = makeInput();
    input->setOnScreenStick({-2.0f, 0.3f});
    EXPECT_EQ(input->onScreenStick(), Vec2(-1.0f, 0.3f));
    EXPECT_EQ(input->action("Move").readFloat(), -1.0f);
}
