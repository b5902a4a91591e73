// The per-frame choice between gamepad and touch paths.
#include <functional>
#include <vector>

#include "manager_fixture.h"

namespace coregametest {
namespace {

using platform::InputSystem;

// One step of a scripted session: `events` runs first, then one world step, then the flag is
// compared with `gamepadConnected`.
struct Frame {
    const char* what;
    std::function<void(InputSystem&)> events;
    bool gamepadConnected;
};

void pad(InputSystem& in) {
    in.scriptedPadButton("a", true);
}
void padUp(InputSystem& in) {
    in.scriptedPadButton("a", false);
}
void touch(InputSystem& in) {
    in.scriptedTouch(0, 0.5f, 0.5f, true);
}
void untouch(InputSystem& in) {
    in.scriptedTouch(0, 0.5f, 0.5f, false);
}
void key(InputSystem& in) {
    in.scriptedKey("Space", true);
}
void keyUp(InputSystem& in) {
    in.scriptedKey("Space", false);
}
void click(InputSystem& in) {
    in.queue({platform::DeviceEvent::Kind::PointerDown, -1, true, 0.2f, 0.2f});
}
void unclick(InputSystem& in) {
    in.queue({platform::DeviceEvent::Kind::PointerUp, -1, false, 0.2f, 0.2f});
}
// For a step without new events, showing that the flag keeps its value while nothing changes.
void nothing(InputSystem&) {}

TEST_F(ManagerTest, TheLatestDeviceUsedDecidesTheGamepadFlag) {
    // The steps share one world, so their order matters: a control pressed in one entry stays down
    // until a later entry releases it. "a touch later" leaves the finger down, for instance, and
    // "a key" lifts it before pressing Space.
    const std::vector<Frame> frames = {
        {"pad and touch in one frame",
         [](InputSystem& in) {
             // Pad first, touch second, and the pad still wins. With the click and key further
             // down the winner comes last, so within one frame the order of events does not
             // decide.
             pad(in);
             touch(in);
         },
         true},
        {"both held", nothing, true},
        {"both let go",
         [](InputSystem& in) {
             // Letting go is not use: lifting the finger must not turn the flag to touch.
             padUp(in);
             untouch(in);
         },
         true},
        {"a touch later", touch, false},
        {"the touch held", nothing, false},
        {"a key",
         [](InputSystem& in) {
             untouch(in);
             // The keyboard counts on the gamepad side of the flag, the mouse on the touch side.
             key(in);
         },
         true},
        {"a mouse click",
         [](InputSystem& in) {
             keyUp(in);
             click(in);
         },
         false},
        {"a key and a click together",
         [](InputSystem& in) {
             // The button is still down from the entry before, so it is released first to make the
             // next click a new press.
             unclick(in);
             click(in);
             key(in);
         },
         true},
        {"a pad button again after a touch",
         [](InputSystem& in) {
             keyUp(in);
             unclick(in);
             touch(in);
         },
         false},
        {"",
         [](InputSystem& in) {
             untouch(in);
             pad(in);
         },
         true},
    };
    quimby::gameMANAGEMENT* m = makeManager();
    frame();
    // The flag starts false, so the first expected true is a real change.
    ASSERT_FALSE(m->gamepadConnected);
    for (const Frame& f : frames) {
        f.events(*input);
        frame();
        EXPECT_EQ(m->gamepadConnected, f.gamepadConnected) << f.what;
    }
}

}  // namespace
}  // namespace coregametest
