/*
 * Gathers SDL events and scripted input, keeps the state of the devices, and updates the input
 * actions from it. Device events from both sources wait in queue_ until beginFrame applies them,
 * one by one, to devices_ and the pointer list; a change there updates the actions, which are
 * attached to devices_ and stream_. The per-frame flags are cleared just before the queue is
 * applied, so they hold until the next beginFrame. setOnScreenStick is the exception: it changes
 * the state and updates the actions at once.
 */
#include "platform/input/input_system.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/application.h"
#include "platform/core/content.h"
#include "platform/core/frame_order.h"
#include "platform/core/log.h"
#include "platform/core/run_settings.h"
#include "platform/core/world.h"
#include "platform/input/device_names.h"
#include "platform/input/input_config.h"

namespace platform {

namespace {

constexpr const char* kBindingsFile = "input.json";

// NaN and the infinities become 0, since std::clamp alone would let a NaN through into the device
// state.
float clampUnit(float v) {
    return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

SDL_GameController* controllerOf(void* p) {
    return static_cast<SDL_GameController*>(p);
}

// True only for the move that takes an axis from below the press point to it or past it, so an
// axis held out does not count again. Magnitudes are compared, so a jump from one full side to the
// other is no new crossing.
bool crossedPressPoint(float before, float after) {
    return std::fabs(before) < kDefaultPressPoint && std::fabs(after) >= kDefaultPressPoint;
}

// The control a key, pad button or pointer event is about, for holding quick taps over a
// frame; axes, the stick and whole-device events have none.
struct Control {
    int group = -1;  // 0 key, 1 pad button, 2 finger
    int code = 0;
    bool operator==(const Control&) const = default;
};

// The group keeps equal codes of different devices apart: key 4 gives {0, 4} and pad button 4
// gives {1, 4}. Events that fall to the default have group -1, and applyQueued never holds them
// back.
Control controlOf(const DeviceEvent& e) {
    switch (e.kind) {
        case DeviceEvent::Kind::Key:
            return {0, e.code};
        case DeviceEvent::Kind::PadButton:
            return {1, e.code};
        case DeviceEvent::Kind::PointerDown:
        case DeviceEvent::Kind::PointerMove:
        case DeviceEvent::Kind::PointerUp:
            return {2, e.code};
        default:
            return {};
    }
}

bool isPress(const DeviceEvent& e) {
    return e.kind == DeviceEvent::Kind::PointerDown ||
           ((e.kind == DeviceEvent::Kind::Key || e.kind == DeviceEvent::Kind::PadButton) && e.down);
}

bool isRelease(const DeviceEvent& e) {
    return e.kind == DeviceEvent::Kind::PointerUp ||
           ((e.kind == DeviceEvent::Kind::Key || e.kind == DeviceEvent::Kind::PadButton) &&
            !e.down);
}

template <class T>
bool contains(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The initialiser runs at program start and registers the installer; the variable exists only for
// that. Headless runs get Scripted mode, in which SDL events are not polled.
[[maybe_unused]] const bool registered = registerSystemInstaller(
    "input", frame_order::kInputSystem, [](World& world, const RunSettings& settings) {
        InputSystem::install(
            world, settings.headless ? InputSystem::Mode::Scripted : InputSystem::Mode::Sdl);
    });

}  // namespace

InputSystem::InputSystem(Mode mode) : mode_(mode) {
    if (mode_ != Mode::Sdl) return;
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        logLine(std::string("input: gamepads unavailable: ") + SDL_GetError());
        // Keyboard, mouse and touch can do without gamepad support, so events alone are tried
        // next. sdlFlags_ records just what was started, for the destructor and for the checks
        // before polling.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return;
        sdlFlags_ = SDL_INIT_EVENTS;
    } else {
        sdlFlags_ = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
    }
}

InputSystem::~InputSystem() {
    // Controllers are closed while their subsystem is still running. SDL counts the starts of a
    // subsystem, so quitting the same flags undoes only this object's own start.
    for (void* c : controllers_) SDL_GameControllerClose(controllerOf(c));
    if (sdlFlags_ != 0) SDL_QuitSubSystem(sdlFlags_);
}

InputSystem* InputSystem::find(const World& world) {
    return world.system<InputSystem>();
}

// For callers that cannot do without input; find returns null instead of throwing.
InputSystem& InputSystem::of(const World& world) {
    if (InputSystem* found = find(world)) return *found;
    throw std::logic_error(
        "this world has no input system (install one: installSystems or InputSystem::install)");
}

InputSystem& InputSystem::install(World& world, Mode mode) {
    auto& input = world.addSystem<InputSystem>(mode);
    // A world without content starts with no actions; loadBindings can still supply them later.
    if (world.hasContent()) input.loadBindings(world.content());
    return input;
}

// ---------------------------------------------------------------------------------------
// Actions

void InputSystem::loadBindings(const nlohmann::json& document, const std::string& fileName) {
    // Parsing comes before any change, so a bad document throws here and leaves the current
    // actions as they were.
    std::vector<std::unique_ptr<InputAction>> loaded = parseInputActions(document, fileName);
    for (auto& a : loaded) a->attach(devices_, &stream_);
    // Components may hold references to the old actions: those stay valid, disabled and inert.
    for (auto& a : actions_) {
        a->disable();
        a->makeInert();
        // Moving the unique_ptr does not move the action itself, which is why pointers and
        // references to it stay good.
        inertActions_.push_back(std::move(a));
    }
    actions_ = std::move(loaded);
}

void InputSystem::loadBindings(Content& content) {
    // A missing file is not an error: it is logged, and the actions already loaded stay.
    if (!content.exists(kBindingsFile)) {
        logLine("input: the content has no input.json; no input actions");
        return;
    }
    loadBindings(*content.document(kBindingsFile), kBindingsFile);
}

InputAction* InputSystem::findAction(std::string_view name) {
    for (auto& a : actions_)
        if (a->name() == name) return a.get();
    return nullptr;
}

// Always gives back an action, so callers need no null check. An unknown name gets a button
// without bindings, kept in inertActions_ so that the next request finds it and the message is not
// repeated. Such a reference stays inert even if bindings loaded later define the name; asking
// again then returns the real action.
InputAction& InputSystem::action(std::string_view name) {
    if (InputAction* a = findAction(name)) return *a;
    for (auto& a : inertActions_)
        if (a->name() == name && !a->attached()) return *a;
    logLine("input: no action named \"" + std::string(name) + "\" in input.json; it never fires");
    auto inert = std::make_unique<InputAction>(std::string(name), ActionKind::Button,
                                               std::vector<InputBinding>{});
    inert->makeInert();
    inertActions_.push_back(std::move(inert));
    return *inertActions_.back();
}

// The pointers outlive a reload, since replaced actions move to inertActions_, but by then they
// point to inert actions.
std::vector<InputAction*> InputSystem::actions() const {
    std::vector<InputAction*> out;
    for (const auto& a : actions_) out.push_back(a.get());
    return out;
}

// Listeners belong to the stream and not to an action, so they go on working after the bindings
// are reloaded.
ListenerId InputSystem::addListener(const Object& owner, InputListener listener) {
    return stream_.add(owner, std::move(listener));
}

void InputSystem::removeListener(ListenerId id) {
    stream_.remove(id);
}

void InputSystem::removeListeners(const Object& owner) {
    stream_.removeOwner(owner);
}

// ---------------------------------------------------------------------------------------
// Devices

bool InputSystem::gamepadPresent() const {
    // A script has no connect event, so its first valid pad button or axis counts as a pad being
    // present.
    return !controllers_.empty() || scriptedPad_;
}

bool InputSystem::gamepadAnyControlPressed() const {
    // The flag catches what the state below no longer shows, such as an axis that went past the
    // press point and back within one frame.
    if (padPressedThisFrame_) return true;
    for (bool held : devices_.padButtons)
        if (held) return true;
    for (float axis : devices_.padAxes)
        if (std::fabs(axis) >= kDefaultPressPoint) return true;
    return false;
}

PointerState InputSystem::pointer() const {
    // A pointer lifted in this frame still counts, so its release can be read. The first match is
    // the one that went down earliest; with none, the resting mouse is returned.
    for (const PointerState& p : pointers_)
        if (p.down || p.releasedThisFrame) return p;
    return mouse_;
}

void InputSystem::setScreenSize(Vec2 pixels) {
    // A bad size is ignored and the last one kept. handleSdlEvent may divide by screenSize_, so a
    // zero must not get in.
    if (pixels.x > 0 && pixels.y > 0 && std::isfinite(pixels.x) && std::isfinite(pixels.y))
        screenSize_ = pixels;
}

void InputSystem::setOnScreenStick(Vec2 value) {
    Vec2 v{clampUnit(value.x), clampUnit(value.y)};
    // An unchanged value returns early and does not update the actions. Otherwise listeners may
    // run inside this call, since nothing is queued.
    if (v == devices_.onScreenStick) return;
    devices_.onScreenStick = v;
    updateActions(InputDevice::OnScreenStick);
}

// ---------------------------------------------------------------------------------------
// The --input script

void InputSystem::scriptedKey(const std::string& key, bool down) {
    int code = keyCodeFromName(key);
    if (code < 0) {
        logLine("input: the input script names an unknown key \"" + key + "\"");
        return;
    }
    queue({DeviceEvent::Kind::Key, code, down});
}

void InputSystem::scriptedPadButton(const std::string& button, bool down) {
    int code = padButtonFromName(button);
    if (code < 0) {
        logLine("input: the input script names an unknown gamepad button \"" + button + "\"");
        return;
    }
    // Set only once the name is known to be valid, so a misspelt button does not make a pad
    // appear.
    scriptedPad_ = true;
    queue({DeviceEvent::Kind::PadButton, code, down});
}

void InputSystem::scriptedPadAxis(const std::string& axis, float value) {
    int code = padAxisFromName(axis);
    if (code < 0) {
        logLine("input: the input script names an unknown gamepad axis \"" + axis + "\"");
        return;
    }
    scriptedPad_ = true;
    queue({DeviceEvent::Kind::PadAxis, code, false, value});
}

void InputSystem::scriptedTouch(int finger, float x, float y, bool down) {
    // A finger number from the script never stands in for the mouse.
    if (finger < 0) finger = 0;
    // x and y are fractions of the screen: with a screen 800 pixels wide, 0.5 becomes 400 in
    // applyPointer.
    queue(
        {down ? DeviceEvent::Kind::PointerDown : DeviceEvent::Kind::PointerUp, finger, down, x, y});
}

void InputSystem::scriptedStick(float x, float y) {
    queue({DeviceEvent::Kind::Stick, 0, false, x, y});
}

void InputSystem::scriptedFocusLost() {
    // The same event that a window losing focus queues: keys and pointers are let go, while the
    // pad state is left alone.
    queue({DeviceEvent::Kind::ReleaseAll});
}

// ---------------------------------------------------------------------------------------
// The frame

void InputSystem::queue(const DeviceEvent& event) {
    queue_.push_back(event);
}

void InputSystem::beginFrame(World&) {
    // SDL's events are drained into the queue first, so whatever has arrived by now counts for
    // this frame.
    if (mode_ == Mode::Sdl && sdlFlags_ != 0) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handleSdlEvent(e);
    }
    applyQueued();
}

void InputSystem::waitForEvents(int milliseconds) {
    if (mode_ != Mode::Sdl || sdlFlags_ == 0) {
        // A negative time must not reach the cast: -1 as Uint32 would be a wait of 4294967295 ms.
        SDL_Delay(static_cast<Uint32>(std::max(0, milliseconds)));
        return;
    }
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, milliseconds)) return;
    // Taking an event here removes it from SDL's queue, so it has to be handled now. Key, pad and
    // pointer events only move to queue_ and take effect in the next beginFrame.
    handleSdlEvent(e);
    while (SDL_PollEvent(&e)) handleSdlEvent(e);
}

void InputSystem::applyQueued() {
    resetFrameFlags();
    // Listeners may queue more events; those wait for the next frame.
    std::vector<DeviceEvent> events;
    events.swap(queue_);
    // A control that goes down in this frame stays down for it: its release, and whatever
    // follows for it, waits for the next frame, so every reader sees a quick tap as held.
    std::vector<Control> pressedNow, held;
    std::vector<DeviceEvent> later;
    // Take down, up, down of one key in a single frame. The first down is applied; the up is held
    // back because the key is in pressedNow, and the second down because the key is then in held.
    // The next frame applies the up and then the down, and the key ends up held.
    for (const DeviceEvent& e : events) {
        const Control c = controlOf(e);
        if (c.group >= 0 && (contains(held, c) || (isRelease(e) && contains(pressedNow, c)))) {
            if (!contains(held, c)) held.push_back(c);
            later.push_back(e);
            continue;
        }
        // Only a real change from up to down counts as pressed now. A repeated down for a key held
        // since an earlier frame does not delay its release, and a code that apply rejects is not
        // recorded.
        const bool wasDown = c.group >= 0 && controlDown(e);
        apply(e);
        if (isPress(e) && !wasDown && controlDown(e)) pressedNow.push_back(c);
    }
    // Put in front of whatever listeners queued meanwhile, so the events of one control keep their
    // order.
    queue_.insert(queue_.begin(), later.begin(), later.end());
}

bool InputSystem::controlDown(const DeviceEvent& e) const {
    switch (controlOf(e).group) {
        case 0:
            return devices_.key(e.code);
        case 1:
            return devices_.padButton(e.code);
        case 2:
            return std::any_of(pointers_.begin(), pointers_.end(),
                               [&](const PointerState& p) { return p.finger == e.code && p.down; });
        default:
            return false;
    }
}

void InputSystem::resetFrameFlags() {
    padPressedThisFrame_ = false;
    primaryPressedThisFrame_ = false;
    keyPressedThisFrame_ = false;
    mouseClickedThisFrame_ = false;
    focusLostThisFrame_ = false;
    // -1 means that nothing was pressed yet in this frame; 0 would not do, since it is a valid pad
    // button code.
    firstKeyPressed_ = firstPadButtonPressed_ = -1;
    keysPressedThisFrame_.reset();
    // A lifted pointer stays in the list for the frame of its release, so readers can see
    // releasedThisFrame, and is dropped here at the start of the next.
    std::erase_if(pointers_, [](const PointerState& p) { return !p.down; });
    for (PointerState& p : pointers_) p.pressedThisFrame = p.releasedThisFrame = false;
    mouse_.pressedThisFrame = mouse_.releasedThisFrame = false;
    for (auto& a : actions_) a->beginFrame();
}

void InputSystem::updateActions(InputDevice source) {
    for (auto& a : actions_) a->update(source);
}

// The key, button and axis cases share a pattern: reject a code out of range, return if nothing
// changes, store the state and flags, then update the actions. The update comes last so that
// listeners called from it already see the new state.
void InputSystem::apply(const DeviceEvent& e) {
    switch (e.kind) {
        case DeviceEvent::Kind::Key: {
            // 0 is SDL's code for an unknown key, so it is refused along with codes past the end
            // of the table.
            if (e.code <= 0 || e.code >= SDL_NUM_SCANCODES) return;
            const auto bit = static_cast<std::size_t>(e.code);
            if (devices_.keys.test(bit) == e.down) return;
            devices_.keys.set(bit, e.down);
            if (e.down) keyPressedThisFrame_ = true;
            // Only the first key of the frame is kept here; keysPressedThisFrame_ collects them
            // all.
            if (e.down && firstKeyPressed_ < 0) firstKeyPressed_ = e.code;
            if (e.down) keysPressedThisFrame_.set(bit);
            updateActions(InputDevice::Keyboard);
            return;
        }
        case DeviceEvent::Kind::PadButton: {
            if (e.code < 0 || e.code >= SDL_CONTROLLER_BUTTON_MAX) return;
            bool& held = devices_.padButtons[static_cast<std::size_t>(e.code)];
            if (held == e.down) return;
            held = e.down;
            if (e.down) padPressedThisFrame_ = true;
            if (e.down && firstPadButtonPressed_ < 0) firstPadButtonPressed_ = e.code;
            updateActions(InputDevice::Gamepad);
            return;
        }
        case DeviceEvent::Kind::PadAxis: {
            if (e.code < 0 || e.code >= SDL_CONTROLLER_AXIS_MAX) return;
            float& axis = devices_.padAxes[static_cast<std::size_t>(e.code)];
            const float v = clampUnit(e.x);
            if (v == axis) return;
            // Has to be tested before the axis is overwritten, as it needs both the old and the
            // new value. A trigger or stick pushed far enough thus counts as a pad press.
            if (crossedPressPoint(axis, v)) padPressedThisFrame_ = true;
            axis = v;
            updateActions(InputDevice::Gamepad);
            return;
        }
        case DeviceEvent::Kind::PadReset:
            // The connected pads share one state, which is cleared as a whole.
            devices_.padButtons = {};
            devices_.padAxes = {};
            updateActions(InputDevice::Gamepad);
            return;
        case DeviceEvent::Kind::Stick:
            setOnScreenStick({e.x, e.y});
            return;
        case DeviceEvent::Kind::PointerDown:
        case DeviceEvent::Kind::PointerMove:
        case DeviceEvent::Kind::PointerUp:
            applyPointer(e);
            return;
        case DeviceEvent::Kind::ReleaseAll: {
            focusLostThisFrame_ = true;
            devices_.keys.reset();
            updateActions(InputDevice::Keyboard);
            // Each pointer still down gets an ordinary release, so its flags and the touch actions
            // change just as when a finger lifts.
            for (PointerState p : pointers_)
                if (p.down) applyPointer({DeviceEvent::Kind::PointerUp, p.finger, false, -1, -1});
            return;
        }
    }
}

// Keeps one PointerState per finger, the mouse being finger kMouseFinger. Actions only see whether
// anything is down, so they are updated when the first pointer goes down or the last one lifts. A
// second finger changes the list but not the actions.
void InputSystem::applyPointer(const DeviceEvent& e) {
    // Read before this event changes anything: a press is the primary one only if no pointer was
    // down until now.
    const bool anyDownBefore = devices_.pointerDown;
    PointerState* p = nullptr;
    for (PointerState& q : pointers_)
        if (q.finger == e.code) p = &q;
    if (!p && e.code == kMouseFinger && e.kind == DeviceEvent::Kind::PointerMove && !mouse_.down) {
        // The mouse moving with its button up: only its position changes.
        if (e.x >= 0)
            mouse_.position = {clampUnit(e.x) * screenSize_.x, clampUnit(e.y) * screenSize_.y};
        return;
    }
    if (!p) {
        if (e.kind != DeviceEvent::Kind::PointerDown) return;  // a finger never seen going down
        pointers_.push_back({false, false, false, {}, e.code});
        // push_back may move the whole vector, so the pointer is taken after it.
        p = &pointers_.back();
    }
    // (-1, -1) keeps the last position (a release without one: focus lost).
    if (e.x >= 0 && e.y >= 0)
        p->position = {std::clamp(e.x, 0.0f, 1.0f) * screenSize_.x,
                       std::clamp(e.y, 0.0f, 1.0f) * screenSize_.y};
    if (e.kind == DeviceEvent::Kind::PointerDown && !p->down) {
        p->down = true;
        p->pressedThisFrame = true;
        if (!anyDownBefore) primaryPressedThisFrame_ = true;
        if (e.code == kMouseFinger) mouseClickedThisFrame_ = true;
    } else if (e.kind == DeviceEvent::Kind::PointerUp && p->down) {
        p->down = false;
        p->releasedThisFrame = true;
    }
    // This copy outlives the entry in pointers_, so the position of the mouse is still known after
    // its button is released.
    if (e.code == kMouseFinger) mouse_ = *p;
    const bool anyDown = std::any_of(pointers_.begin(), pointers_.end(),
                                     [](const PointerState& q) { return q.down; });
    if (anyDown != devices_.pointerDown) {
        devices_.pointerDown = anyDown;
        updateActions(InputDevice::Touchscreen);
    }
}

// ---------------------------------------------------------------------------------------
// SDL

bool InputSystem::handleSdlEvent(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_QUIT:
            application().quit();
            return true;
        case SDL_WINDOWEVENT:
            window_.onWindowEvent(ev.window.event);
            if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
                application().quit();
                return true;
            }
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                queue({DeviceEvent::Kind::ReleaseAll});
                return true;
            }
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The repeats that the system sends for a held key are no new presses.
            if (ev.key.repeat) return true;
            queue({DeviceEvent::Kind::Key, static_cast<int>(ev.key.keysym.scancode),
                   ev.type == SDL_KEYDOWN});
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            openController(ev.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(ev.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            queue({DeviceEvent::Kind::PadButton, ev.cbutton.button,
                   ev.type == SDL_CONTROLLERBUTTONDOWN});
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // SDL axes run from -32768 to 32767, so the lowest value comes out slightly below -1.
            // apply brings it back to -1 with clampUnit.
            queue({DeviceEvent::Kind::PadAxis, ev.caxis.axis, false,
                   static_cast<float>(ev.caxis.value) / 32767.0f});
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            // Touches also arrive as mouse events; the finger events already count them.
            Uint32 which = ev.type == SDL_MOUSEMOTION ? ev.motion.which : ev.button.which;
            if (which == SDL_TOUCH_MOUSEID) return true;
            if (ev.type != SDL_MOUSEMOTION && ev.button.button != SDL_BUTTON_LEFT) return true;
            Uint32 windowId = ev.type == SDL_MOUSEMOTION ? ev.motion.windowID : ev.button.windowID;
            int px = ev.type == SDL_MOUSEMOTION ? ev.motion.x : ev.button.x;
            int py = ev.type == SDL_MOUSEMOTION ? ev.motion.y : ev.button.y;
            // Mouse positions come in window units, while queued pointer events hold fractions. A
            // click at x 400 in a window 800 wide becomes 0.5. The window's own size is used
            // because it can differ from the screen size in pixels; screenSize_ only steps in if
            // the window cannot be found.
            Vec2 window = screenSize_;
            if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(w, &ww, &wh);
                if (ww > 0 && wh > 0) window = {static_cast<float>(ww), static_cast<float>(wh)};
            }
            DeviceEvent::Kind kind = ev.type == SDL_MOUSEMOTION ? DeviceEvent::Kind::PointerMove
                                     : ev.type == SDL_MOUSEBUTTONDOWN
                                         ? DeviceEvent::Kind::PointerDown
                                         : DeviceEvent::Kind::PointerUp;
            queue({kind, kMouseFinger, kind != DeviceEvent::Kind::PointerUp,
                   static_cast<float>(px) / window.x, static_cast<float>(py) / window.y});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // The reverse case: mouse input that SDL also reports as touch is already counted by
            // the mouse events.
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            // SDL finger ids have 64 bits. Keeping the low 31 gives an int that is never negative.
            const int finger = static_cast<int>(ev.tfinger.fingerId & 0x7fffffff);
            DeviceEvent::Kind kind = ev.type == SDL_FINGERMOTION ? DeviceEvent::Kind::PointerMove
                                     : ev.type == SDL_FINGERDOWN ? DeviceEvent::Kind::PointerDown
                                                                 : DeviceEvent::Kind::PointerUp;
            queue({kind, finger, kind != DeviceEvent::Kind::PointerUp, ev.tfinger.x, ev.tfinger.y});
            return true;
        }
        default:
            return false;
    }
}

// SDL reports an added pad by device index but a removed one by instance id, which is why
// closeController takes a different kind of number.
void InputSystem::openController(int deviceIndex) {
    if (!(sdlFlags_ & SDL_INIT_GAMECONTROLLER)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        logLine(std::string("input: a gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    if (std::find(controllers_.begin(), controllers_.end(), c) != controllers_.end()) {
        // SDL returns the same pointer for a pad that is already open and counts the openings, so
        // this close only undoes the second one.
        SDL_GameControllerClose(c);  // opened twice (the start-up scan and its added event)
        return;
    }
    controllers_.push_back(c);
    const char* name = SDL_GameControllerName(c);
    logLine(std::string("input: gamepad connected: ") + (name ? name : "unnamed"));
}

void InputSystem::closeController(int instanceId) {
    auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](void* c) {
        // The instance id is looked up from the open controller, as the list stores only the
        // pointers.
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controllerOf(c))) == instanceId;
    });
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(controllerOf(*it));
    controllers_.erase(it);
    logLine("input: gamepad disconnected");
    // Whatever the pad held is let go: its actions cancel instead of staying stuck.
    queue({DeviceEvent::Kind::PadReset});
}

}  // namespace platform
