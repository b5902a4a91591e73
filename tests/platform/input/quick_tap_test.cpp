// A control that goes down and up between two frames is held for the first of them and let
// go at the start of the next, whatever the device, so no reader misses a quick tap.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "input_test_support.h"

using namespace platform;
using inputtest::frame;
using inputtest::makeInput;

namespace {

// One device's way to tap: change queues a press or a release, and held reads the device without
// going through an action. With both views the test can tell whether the device or the action let
// go too early.
struct TapCase {
    const char* device;
    std::function<void(InputSystem&, bool down)> change;
    std::function<bool(const InputSystem&)> held;  // the device's own view of the control
};

// Each row must use a control that makeInput binds to "Fly", because the test reads that action
// for all of them. The mouse qualifies through the touch binding, since it counts as a finger.
const TapCase kTaps[] = {
    {"key", [](InputSystem& in, bool down) { in.scriptedKey("Space", down); },
     [](const InputSystem& in) { return in.devices().key(SDL_SCANCODE_SPACE); }},
    {"pad button", [](InputSystem& in, bool down) { in.scriptedPadButton("a", down); },
     [](const InputSystem& in) { return in.devices().padButton(SDL_CONTROLLER_BUTTON_A); }},
    {"finger", [](InputSystem& in, bool down) { in.scriptedTouch(0, 0.5f, 0.5f, down); },
     [](const InputSystem& in) { return in.pointer().down; }},
    {"mouse",
     [](InputSystem& in, bool down) {
         // The mouse is queued as a raw event with kMouseFinger; scriptedTouch would do for an
         // ordinary finger.
         in.queue({down ? DeviceEvent::Kind::PointerDown : DeviceEvent::Kind::PointerUp,
                   kMouseFinger, down, 0.5f, 0.5f});
     },
     [](const InputSystem& in) { return in.pointer().down; }},
};

}  // namespace

// Both changes are in the queue before a frame runs. Applying them straight through would end with
// the control up, and a reader that polls once a frame would see nothing, so the release has to
// wait for the next frame.
TEST(QuickTap, APressAndReleaseBeforeOneFrameIsHeldForItAndLetGoInTheNext) {
    for (const TapCase& c : kTaps) {
        SCOPED_TRACE(c.device);
        auto input = makeInput();
        InputAction& fly = input->action("Fly");
        c.change(*input, true);
        c.change(*input, false);

        frame(*input);
        EXPECT_TRUE(c.held(*input));
        EXPECT_TRUE(fly.wasPressedThisFrame());
        EXPECT_TRUE(fly.isPressed());
        EXPECT_TRUE(fly.inProgress());
        EXPECT_FALSE(fly.wasReleasedThisFrame());

        // Nothing new was queued; the release seen here is the one held over from the tap.
        frame(*input);
        EXPECT_FALSE(c.held(*input));
        EXPECT_FALSE(fly.wasPressedThisFrame());
        EXPECT_TRUE(fly.wasReleasedThisFrame());
        EXPECT_FALSE(fly.isPressed());

        // The release edge lasts a single frame, and the action must then be fully at rest.
        frame(*input);
        EXPECT_FALSE(fly.wasReleasedThisFrame());
        EXPECT_FALSE(fly.inProgress());
    }
}

// Space's release is held over, but Right comes after it in the queue. If the wait stopped the
// queue there, Move would read 0 in this frame and 1 in the next.
TEST(QuickTap, OtherControlsOfTheSameFrameAreNotHeldBack) {
    auto input = makeInput();
    input->scriptedKey("Space", true);
    input->scriptedKey("Space", false);
    input->scriptedKey("Right", true);  // after the tap's release, on another key
    input->scriptedPadAxis("lefty", 1.0f);
    frame(*input);
    EXPECT_TRUE(input->action("Fly").isPressed());
    EXPECT_EQ(input->action("Move").readFloat(), 1.0f);
    EXPECT_EQ(input->action("Up").readFloat(), -1.0f);  // the pad's y grows downwards
}

// Space has already been seen as held for a whole frame, so there is no tap to protect and holding
// the release over would merely add a frame of delay.
TEST(QuickTap, AReleaseOfAControlHeldSinceAnEarlierFrameIsAtOnce) {
    auto input = makeInput();
    input->scriptedKey("Space", true);
    frame(*input);
    input->scriptedKey("Space", false);
    frame(*input);
    EXPECT_TRUE(input->action("Fly").wasReleasedThisFrame());
    EXPECT_FALSE(input->action("Fly").isPressed());
}

TEST(QuickTap, ADeviceHeldIsSeenAsHeldInEveryFrame) {
    struct Case {
        const char* what;
        std::function<void(InputSystem&)> change;
        bool pad, keyboard;
    };
    const Case cases[] = {
        {"a pad button", [](InputSystem& in) { in.scriptedPadButton("x", true); }, true, false},
        {"a stick at the press point", [](InputSystem& in) { in.scriptedPadAxis("leftx", -0.5f); },
         true, false},
        {"a stick short of it", [](InputSystem& in) { in.scriptedPadAxis("leftx", 0.4f); }, false,
         false},
        {"a trigger", [](InputSystem& in) { in.scriptedPadAxis("righttrigger", 0.8f); }, true,
         false},
        {"a key", [](InputSystem& in) { in.scriptedKey("J", true); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto input = makeInput();
        c.change(*input);
        // The change is queued once, before the loop, so the second and third frames get no event
        // and show that the state carries over.
        for (int f = 0; f < 3; ++f) {
            frame(*input);
            EXPECT_EQ(input->gamepadAnyControlPressed(), c.pad) << "frame " << f;
            EXPECT_EQ(input->keyboardAnyKeyPressed(), c.keyboard) << "frame " << f;
        }
        // Three frames on, the press edge is long past although the control is still down.
        EXPECT_FALSE(input->gamepadAnyControlPressedThisFrame());
        EXPECT_FALSE(input->keyboardAnyKeyPressedThisFrame());
    }
}
