// The gamepad flag follows a control that is held, not only one that went down this frame.
#include <functional>
#include <vector>

#include "manager_fixture.h"

namespace coregametest {
namespace {

using platform::InputSystem;

TEST_F(ManagerTest, AHeldPadControlKeepsTheGamepadFlagAgainstLaterTouches) {
    struct Frame {
        const char* what;
        std::function<void(InputSystem&)> events;
        bool gamepadConnected;
    };
    // Each step builds on the controls left down by the ones before. Finger numbers change from 0
    // to 3 so that a touch is a new press even where an earlier finger stays down, as finger 1
    // does while the stick is pushed.
    const std::vector<Frame> frames = {
        {"a pad button goes down", [](InputSystem& in) { in.scriptedPadButton("x", true); }, true},
        {"a touch while it is held", [](InputSystem& in) { in.scriptedTouch(0, 0.5f, 0.5f, true); },
         true},
        {"the touch lifted, the button still held",
         [](InputSystem& in) { in.scriptedTouch(0, 0.5f, 0.5f, false); }, true},
        {"the button let go", [](InputSystem& in) { in.scriptedPadButton("x", false); }, true},
        {"a touch after that", [](InputSystem& in) { in.scriptedTouch(1, 0.5f, 0.5f, true); },
         false},
        {"a stick pushed past half while the finger is down",
         [](InputSystem& in) { in.scriptedPadAxis("leftx", 0.5f); }, true},
        {"another finger while the stick is held",
         [](InputSystem& in) {
             // Finger 1 is swapped for finger 2 while the axis stays at 0.5, so a fresh touch
             // meets a held stick and loses.
             in.scriptedTouch(1, 0.5f, 0.5f, false);
             in.scriptedTouch(2, 0.5f, 0.5f, true);
         },
         true},
        {"the stick eased below half, a new touch",
         [](InputSystem& in) {
             // At 0.3 the stick no longer counts as held, while 0.5 did, so the new finger 3 takes
             // the flag. Finger 2 is lifted first, leaving finger 3 as the sole touch.
             in.scriptedPadAxis("leftx", 0.3f);
             in.scriptedTouch(2, 0.5f, 0.5f, false);
             in.scriptedTouch(3, 0.5f, 0.5f, true);
         },
         false},
    };
    quimby::gameMANAGEMENT* m = makeManager();
    frame();
    ASSERT_FALSE(m->gamepadConnected);
    for (const Frame& f : frames) {
        f.events(*input);
        // The events land in the first of the three frames and the other two bring nothing new, so
        // a flag that followed presses alone would fail here.
        frame(3);  // the flag holds over frames, not only in the one with the change
        EXPECT_EQ(m->gamepadConnected, f.gamepadConnected) << f.what;
    }
}

}  // namespace
}  // namespace coregametest
