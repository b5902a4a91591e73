#pragma once
// The input system: named actions read from content/input.json, the devices behind them
// (keyboard, the current gamepad, the touch screen with the mouse as a finger, the on-screen
// stick) and the event stream. Device changes, from SDL or from an --input script, are
// queued and applied at the start of the next frame, one at a time and in order. A key, pad
// button or finger that goes down and up before one frame is held for that frame and let go
// at the start of the next, so no quick tap is lost.
#include <SDL2/SDL_events.h>

#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/device_events.h"
#include "platform/core/math.h"
#include "platform/core/world_system.h"
#include "platform/input/device_state.h"
#include "platform/input/input_action.h"
#include "platform/input/input_listeners.h"
#include "platform/input/player_input.h"
#include "platform/input/pointer_state.h"
#include "platform/input/window_visibility.h"

namespace platform {

class Content;

class InputSystem : public WorldSystem, public DeviceEventSink, public WindowEvents {
  public:
    // Sdl: owns the SDL event pump (windowed runs): quit, controllers plugged in and out,
    // keys, mouse, touch. Scripted: no SDL at all (headless runs, most tests); device
    // events come from the DeviceEventSink calls and queue().
    enum class Mode { Sdl, Scripted };

    explicit InputSystem(Mode mode = Mode::Scripted);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The world's input system. of() throws std::logic_error when the world has none (the
    // game installs one in every world; tests install what they use); find() gives nullptr.
    static InputSystem& of(const World& world);
    static InputSystem* find(const World& world);
    // Adds an input system with the actions of the world's content/input.json (when the world
    // has content).
    static InputSystem& install(World& world, Mode mode = Mode::Scripted);

    // Actions. Loading replaces every action (references to the old ones stay valid but
    // inert); throws ContentError naming the file, the action, the field and the problem,
    // and then keeps the actions it had.
    void loadBindings(const nlohmann::json& document, const std::string& fileName);
    void loadBindings(Content& content);  // "input.json" of the content folder
    // The action of that name. An unknown name logs one line ("input: no action named ...")
    // and gives an inert action that never fires, so a typo in a component's field cannot
    // crash the game.
    InputAction& action(std::string_view name);
    // Nullptr for an unknown name, without a message.
    InputAction* findAction(std::string_view name);
    std::vector<InputAction*> actions() const;

    // The event stream: started, performed and canceled events of every enabled action.
    ListenerId addListener(const Object& owner, InputListener listener);
    void removeListener(ListenerId id);
    void removeListeners(const Object& owner);

    // The current gamepad.
    bool gamepadPresent() const;
    // Some button actuated to kDefaultPressPoint this frame, or a stick or trigger pushed
    // that far from rest.
    bool gamepadAnyControlPressedThisFrame() const { return padPressedThisFrame_; }
    // Some pad button is held, or a stick or trigger is pushed to kDefaultPressPoint, now
    // (or something went that far this frame).
    bool gamepadAnyControlPressed() const;

    // The touch screen. On desktop the mouse is a finger (kMouseFinger), so a touch screen
    // is always present.
    bool touchscreenPresent() const { return true; }
    // The first finger down (the primary touch) went down this frame.
    bool primaryTouchPressedThisFrame() const { return primaryPressedThisFrame_; }
    bool keyboardAnyKeyPressedThisFrame() const { return keyPressedThisFrame_; }
    // Some key is held now (or went down this frame).
    bool keyboardAnyKeyPressed() const { return devices_.keys.any() || keyPressedThisFrame_; }
    // The mouse button went down this frame.
    bool mouseClickedThisFrame() const { return mouseClickedThisFrame_; }
    // The first key (scancode) and the first pad button (SDL button) that went down this
    // frame, or -1: what the options' remapping takes as the new control.
    int firstKeyPressedThisFrame() const { return firstKeyPressed_; }
    int firstPadButtonPressedThisFrame() const { return firstPadButtonPressed_; }
    // That key (scancode) went down this frame.
    bool keyPressedThisFrame(int code) const {
        return code > 0 && code < SDL_NUM_SCANCODES &&
               keysPressedThisFrame_.test(static_cast<std::size_t>(code));
    }
    // The window lost the focus this frame (or the --input script said so).
    bool focusLostThisFrame() const { return focusLostThisFrame_; }
    // The primary pointer: the first finger down (or let go this frame), else the mouse
    // (possibly up, at its last position).
    PointerState pointer() const;
    // Every finger down or let go this frame, in the order they went down; the mouse is
    // one of them while its button is down and in the frame it is let go.
    const std::vector<PointerState>& pointers() const { return pointers_; }

    // Screen size in pixels, told by whoever draws; 0..1 touch positions scale by it.
    void setScreenSize(Vec2 pixels);
    Vec2 screenSize() const { return screenSize_; }

    // The on-screen stick (x right, y up, each -1..1), written by the stick widget; read
    // by bindings of kind "stick". Takes effect at once, without waiting for a frame.
    void setOnScreenStick(Vec2 value);
    Vec2 onScreenStick() const { return devices_.onScreenStick; }

    // Device events, applied at the next beginFrame.
    void queue(const DeviceEvent& event);
    // Translates one SDL event into device events (keys, controllers, mouse, touch, window
    // focus and close) and follows the window's visibility. Returns false for events the
    // input system does not use.
    bool handleSdlEvent(const SDL_Event& event);
    const DeviceState& devices() const { return devices_; }

    // DeviceEventSink: the --input script. A scripted pad event makes a gamepad present.
    void scriptedKey(const std::string& key, bool down) override;
    void scriptedPadButton(const std::string& button, bool down) override;
    void scriptedPadAxis(const std::string& axis, float value) override;
    void scriptedTouch(int finger, float x, float y, bool down) override;
    void scriptedStick(float x, float y) override;
    void scriptedFocusLost() override;

    // WindowEvents: the window is minimised or hidden (from its SDL events); waiting pumps SDL
    // (Sdl mode; otherwise it only waits).
    bool windowIdle() const override { return window_.idle(); }
    void waitForEvents(int milliseconds) override;

    // WorldSystem: pumps SDL (Sdl mode), then applies the queued events.
    void beginFrame(World& world) override;
    // Applies the queued events now (beginFrame without SDL; tests).
    void applyQueued();

  private:
    void apply(const DeviceEvent& event);
    bool controlDown(const DeviceEvent& event) const;
    void applyPointer(const DeviceEvent& event);
    void updateActions(InputDevice source);
    void resetFrameFlags();
    void openController(int deviceIndex);
    void closeController(int instanceId);

    Mode mode_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<std::unique_ptr<InputAction>> inertActions_;  // unknown names, replaced actions
    ListenerList stream_;
    DeviceState devices_;
    std::vector<DeviceEvent> queue_;
    std::vector<PointerState> pointers_;  // in the order they went down
    PointerState mouse_;
    std::vector<void*> controllers_;  // SDL_GameController*, the newest last
    Vec2 screenSize_{1280, 720};
    unsigned sdlFlags_ = 0;  // the SDL subsystems this system started
    WindowVisibility window_;
    bool scriptedPad_ = false;
    bool padPressedThisFrame_ = false;
    bool primaryPressedThisFrame_ = false;
    bool keyPressedThisFrame_ = false;
    bool mouseClickedThisFrame_ = false;
    bool focusLostThisFrame_ = false;
    int firstKeyPressed_ = -1;
    std::bitset<SDL_NUM_SCANCODES> keysPressedThisFrame_;
    int firstPadButtonPressed_ = -1;
};

}  // namespace platform
