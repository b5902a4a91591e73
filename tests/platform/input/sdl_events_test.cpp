/*
 * Tests the SDL side of the input system: real SDL events go into SDL's queue, beginFrame takes
 * them in, and the actions, pointer and window state are read back. The SdlInput fixture starts
 * SDL's event subsystem and owns a system in Sdl mode, while a scripted system from makeInput
 * serves for comparison. Window events take effect as soon as they are handled, whereas device
 * events wait for the frame. Some tests depend on that difference.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>

#include "input_test_support.h"
#include "platform/core/application.h"
#include "platform/core/world.h"

using namespace platform;
using inputtest::frame;
using inputtest::makeInput;

namespace {

// What an input system shows after a frame, for comparing two of them.
std::string observed(const InputSystem& input) {
    // A string, so that a failed comparison prints both states in full. Comparing two of them
    // relies on both systems listing their actions in the same order, and std::to_string keeps six
    // decimals, so smaller differences do not show.
    std::string out;
    for (InputAction* a : input.actions())
        out += a->name() + (a->wasPressedThisFrame() ? " pressed" : "") +
               (a->wasReleasedThisFrame() ? " released" : "") + (a->isPressed() ? " held" : "") +
               " " + std::to_string(a->readVec2().x) + "," + std::to_string(a->readVec2().y) + "; ";
    PointerState p = input.pointer();
    out += "pointer " + std::to_string(p.finger) + (p.down ? " down " : " up ") +
           std::to_string(p.position.x) + "," + std::to_string(p.position.y);
    out += input.gamepadAnyControlPressedThisFrame() ? " padPressed" : "";
    out += input.primaryTouchPressedThisFrame() ? " touchPressed" : "";
    out += input.keyboardAnyKeyPressedThisFrame() ? " keyPressed" : "";
    return out;
}

// Zeroing the union first leaves unset fields such as the timestamp and modifiers at 0. Keys are
// identified by scancode, the physical key, so no keycode is filled in.
SDL_Event keyEvent(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The joystick id stays 0 and no pad has been opened for it; the comparison test relies on such
// events being accepted all the same.
SDL_Event padButtonEvent(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

// The value covers the whole Sint16 range, which reaches one step further below zero than above
// it: -32768 to 32767.
SDL_Event padAxisEvent(SDL_GameControllerAxis a, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = value;
    return e;
}

// Touch id 1 differs from SDL_TOUCH_MOUSEID, the id SDL gives to touches made up from the mouse.
SDL_Event fingerEvent(SDL_FingerID finger, float x, float y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// SDL must be running before the system is made and until it is gone, so TearDown resets the
// system before SDL_Quit instead of leaving that to the member's destructor, which runs later.
class SdlInput : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        sdl = makeInput(InputSystem::Mode::Sdl);
        // Drops what start-up put into the queue, so the first frame of a test starts from the
        // events it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        sdl.reset();
        SDL_Quit();
    }
    // SDL_PushEvent copies the event, so passing the address of a parameter is fine. It returns 1
    // when the event was queued, 0 when a filter dropped it and a negative value on error. A
    // failed ASSERT leaves this helper but not the test that called it.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Goes through beginFrame, which also collects SDL's events; the shared frame() just applies
    // what is already queued.
    void sdlFrame() { sdl->beginFrame(world); }

    World world;
    std::unique_ptr<InputSystem> sdl;
};

}  // namespace

TEST_F(SdlInput, ScriptedEventsReachTheSamePathsAsDeviceEvents) {
    struct Step {
        const char* name;
        std::vector<SDL_Event> events;
        std::function<void(InputSystem&)> script;
    };
    // The steps run in order on the same two systems, so each starts from what the last one left:
    // "key up" lets go of the Space that "key down" pressed, and the quick tap on Left is let go
    // during "pad button". A positive axis value is divided by 32767, giving about 0.50002 for
    // 16384. By that scale -32768 would be just below -1, so the scripted -1.0 also checks the
    // clamp.
    const std::vector<Step> steps = {
        {"key down",
         {keyEvent(SDL_SCANCODE_SPACE, true)},
         [](InputSystem& s) { s.scriptedKey("Space", true); }},
        {"key up",
         {keyEvent(SDL_SCANCODE_SPACE, false)},
         [](InputSystem& s) { s.scriptedKey("Space", false); }},
        {"key press and release",
         {keyEvent(SDL_SCANCODE_LEFT, true), keyEvent(SDL_SCANCODE_LEFT, false)},
         [](InputSystem& s) {
             s.scriptedKey("Left", true);
             s.scriptedKey("Left", false);
         }},
        {"pad button",
         {padButtonEvent(SDL_CONTROLLER_BUTTON_A, true)},
         [](InputSystem& s) { s.scriptedPadButton("a", true); }},
        {"pad axis half",
         {padAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, 16384)},
         [](InputSystem& s) { s.scriptedPadAxis("leftx", 16384.0f / 32767.0f); }},
        {"pad stick up",
         {padAxisEvent(SDL_CONTROLLER_AXIS_LEFTY, -32768)},
         [](InputSystem& s) { s.scriptedPadAxis("lefty", -1.0f); }},
        {"pad released",
         {padButtonEvent(SDL_CONTROLLER_BUTTON_A, false),
          padAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, 0)},
         [](InputSystem& s) {
             s.scriptedPadButton("a", false);
             s.scriptedPadAxis("leftx", 0);
         }},
        {"finger down",
         {fingerEvent(7, 0.25f, 0.75f, true)},
         [](InputSystem& s) { s.scriptedTouch(7, 0.25f, 0.75f, true); }},
        {"finger up",
         {fingerEvent(7, 0.5f, 0.5f, false)},
         [](InputSystem& s) { s.scriptedTouch(7, 0.5f, 0.5f, false); }},
        {"nothing", {}, [](InputSystem&) {}},
    };
    auto scripted = makeInput();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        for (const SDL_Event& e : step.events) push(e);
        // Both systems take exactly one frame per step; an extra one on either side would end its
        // edges early and the strings would differ.
        sdlFrame();
        step.script(*scripted);
        frame(*scripted);
        EXPECT_EQ(observed(*sdl), observed(*scripted));
    }
    EXPECT_TRUE(scripted->gamepadPresent());  // a scripted pad stands in for a real one
}

TEST_F(SdlInput, KeyRepeatsAndTouchMouseEchoesAreIgnored) {
    push(keyEvent(SDL_SCANCODE_SPACE, true));
    sdlFrame();
    // Space is still down from the frame before, and the last argument marks this event as an
    // auto-repeat, which must not make a second press.
    push(keyEvent(SDL_SCANCODE_SPACE, true, true));
    // SDL can report a touch a second time as a mouse button, marked with SDL_TOUCH_MOUSEID.
    // Taking that in would give one touch two pointers and a click.
    SDL_Event echo{};
    echo.type = SDL_MOUSEBUTTONDOWN;
    echo.button.which = SDL_TOUCH_MOUSEID;
    echo.button.button = SDL_BUTTON_LEFT;
    push(echo);
    sdlFrame();
    EXPECT_FALSE(sdl->action("Fly").wasPressedThisFrame());
    EXPECT_FALSE(sdl->mouseClickedThisFrame());
    EXPECT_TRUE(sdl->pointers().empty());
}

// SDL gives mouse positions in window coordinates, not in fractions as for fingers, so the click
// at (50, 25) must come back as the same place on a 200 by 100 screen.
TEST_F(SdlInput, TheMouseButtonIsFingerMinusOneInScreenPixels) {
    sdl->setScreenSize({200, 100});
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 50;
    click.button.y = 25;
    push(click);
    sdlFrame();
    EXPECT_TRUE(sdl->mouseClickedThisFrame());
    EXPECT_EQ(sdl->pointer().finger, kMouseFinger);
    EXPECT_EQ(sdl->pointer().position, Vec2(50, 25));
}

TEST_F(SdlInput, QuitAndWindowCloseAskTheApplicationToQuit) {
    for (Uint32 type : {Uint32(SDL_QUIT), Uint32(SDL_WINDOWEVENT)}) {
        // The flag belongs to the shared application object and not to the fixture, so it is
        // cleared before each event type; otherwise the second pass would succeed on the first
        // one's result.
        application().quitRequested = false;
        SDL_Event e{};
        e.type = type;
        // Matters for SDL_WINDOWEVENT alone; an SDL_QUIT event has no such field to read.
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        push(e);
        sdlFrame();
        EXPECT_TRUE(application().quitRequested) << type;
    }
    // Leaves the shared flag clear for tests that run later in the same process.
    application().quitRequested = false;
}

TEST_F(SdlInput, AMinimisedOrHiddenWindowIsIdleUntilItIsBack) {
    struct Case {
        std::vector<Uint8> events;
        bool idle;
    };
    // Minimised and hidden are two separate conditions, and either makes the window idle. After
    // HIDDEN, MINIMIZED, SHOWN it is still minimised, so RESTORED is needed as well. Losing the
    // focus does not end the idle state, and the empty row shows that a new system is not idle.
    for (const Case& c : std::vector<Case>{
             {{}, false},
             {{SDL_WINDOWEVENT_MINIMIZED}, true},
             {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST}, true},
             {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, false},
             {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED}, false},
             {{SDL_WINDOWEVENT_HIDDEN}, true},
             {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, false},
             // Both: the window is back only when shown and restored.
             {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_SHOWN}, true},
             {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_SHOWN,
               SDL_WINDOWEVENT_RESTORED},
              false},
             // Drawn on or typed into, it is on screen whatever came before.
             {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_EXPOSED}, false},
             {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_GAINED}, false}}) {
        auto input = makeInput();
        std::string seen;
        for (Uint8 e : c.events) {
            // Hands the event over directly, past SDL's queue and without a frame, so windowIdle()
            // has to follow at once. Each row has a new system, as the state would otherwise carry
            // over.
            input->handleSdlEvent(windowEvent(e));
            seen += std::to_string(e) + " ";
        }
        EXPECT_EQ(input->windowIdle(), c.idle) << "events " << seen;
    }
}

// An idle program can wait here without running frames, so the wait has to notice the window
// coming back and yet lose no device event that arrives meanwhile.
TEST_F(SdlInput, WaitingForEventsHandlesThemWithoutRunningAFrame) {
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    sdl->waitForEvents(1000);  // returns at once: an event is waiting
    EXPECT_TRUE(sdl->windowIdle());
    // The key is pushed ahead of the window event, so the wait must go on past the first event to
    // see the window restored.
    push(keyEvent(SDL_SCANCODE_SPACE, true));
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    sdl->waitForEvents(1000);
    EXPECT_FALSE(sdl->windowIdle());
    EXPECT_FALSE(sdl->action("Fly").isPressed());  // device events wait for the frame
    // The key press kept from the wait arrives now, as a normal press edge.
    sdlFrame();
    EXPECT_TRUE(sdl->action("Fly").wasPressedThisFrame());
}

TEST_F(SdlInput, GamepadsPluggedInAndOutWhilePlaying) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // Declared as a game controller with SDL's full axis and button counts, so that SDL offers it
    // as a gamepad and a button can be set by its SDL_CONTROLLER_BUTTON number.
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // Attaching makes SDL announce a new device; the system learns of the pad when this frame
    // handles that event.
    sdlFrame();
    ASSERT_TRUE(sdl->gamepadPresent());
    // The test's own handle on the device, needed to set its buttons. SDL counts the opens, so
    // closing it later does not close the pad for another holder.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();

    // Changes the virtual device's state; SDL turns it into a button event when it next updates
    // its joysticks, which happens within the following frame.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    sdlFrame();
    EXPECT_TRUE(sdl->gamepadAnyControlPressedThisFrame());
    EXPECT_TRUE(sdl->action("Fly").wasPressedThisFrame());

    SDL_JoystickClose(stick);
    // The button was never set back to released, so the release checked below can come only from
    // the removal.
    SDL_JoystickDetachVirtual(index);
    sdlFrame();  // removed: what the pad held is let go
    EXPECT_FALSE(sdl->gamepadPresent());
    EXPECT_TRUE(sdl->action("Fly").wasReleasedThisFrame());
    EXPECT_FALSE(sdl->action("Fly").isPressed());
    EXPECT_FALSE(sdl->action("Fly").inProgress());
}

// What the options' remapping and the focus pause read: the first key and pad button pressed
// in a frame, one key's press, and a lost focus, from SDL and from a script alike.
TEST_F(SdlInput, TheFramesFirstPressesAndALostFocusAreTold) {
    // Two keys go down in one frame: the first is the one whose event came first, O, while P can
    // still be found by asking for it by name.
    push(keyEvent(SDL_SCANCODE_O, true));
    push(keyEvent(SDL_SCANCODE_P, true));
    push(padButtonEvent(SDL_CONTROLLER_BUTTON_Y, true));
    sdlFrame();
    EXPECT_EQ(sdl->firstKeyPressedThisFrame(), SDL_SCANCODE_O);
    EXPECT_EQ(sdl->firstPadButtonPressedThisFrame(), SDL_CONTROLLER_BUTTON_Y);
    EXPECT_TRUE(sdl->keyPressedThisFrame(SDL_SCANCODE_P));
    EXPECT_FALSE(sdl->keyPressedThisFrame(SDL_SCANCODE_Q));
    EXPECT_FALSE(sdl->focusLostThisFrame());
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    sdlFrame();
    // -1 means that nothing was pressed, which no scancode or button number can be mistaken for.
    EXPECT_EQ(sdl->firstKeyPressedThisFrame(), -1);  // held, not pressed again
    EXPECT_EQ(sdl->firstPadButtonPressedThisFrame(), -1);
    EXPECT_TRUE(sdl->focusLostThisFrame());
    EXPECT_FALSE(sdl->devices().key(SDL_SCANCODE_O));  // let go with the focus
    sdlFrame();
    EXPECT_FALSE(sdl->focusLostThisFrame());
    // The scripted call works on a system in Sdl mode too, and is seen in the next frame like the
    // window event.
    sdl->scriptedFocusLost();
    sdlFrame();
    EXPECT_TRUE(sdl->focusLostThisFrame());
}
