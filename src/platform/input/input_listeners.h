#pragma once
// Listeners of action events (started, performed, canceled). Each belongs to an owner and
// goes away by itself once the owner is destroyed.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {

class InputAction;

// Started: the action left rest. Performed: a button reached the press point, or an axis
// or vector changed while away from rest. Canceled: back at rest (or disabled while held).
enum class InputPhase { Started, Performed, Canceled };

// Which kind of device caused an event.
enum class InputDevice { Keyboard, Gamepad, Touchscreen, OnScreenStick, None };

const char* phaseName(InputPhase phase);
const char* deviceName(InputDevice device);

struct InputEvent {
    InputPhase phase = InputPhase::Started;
    std::string_view actionName;
    const InputAction* action = nullptr;
    Vec2 value;  // the action's value at that moment; one-axis actions give (value, 0)
    InputDevice device = InputDevice::None;
};

using InputListener = std::function<void(const InputEvent&)>;
using ListenerId = std::uint64_t;

class ListenerList {
  public:
    ListenerId add(const Object& owner, InputListener listener);
    void remove(ListenerId id);
    void removeOwner(const Object& owner);
    // Calls every listener whose owner is alive. Listeners may add or remove listeners
    // (their own included) while being called.
    void notify(const InputEvent& event);
    std::size_t size() const;

  private:
    struct Entry {
        ListenerId id;
        const Object* owner;
        LifeToken life;
        InputListener listener;
    };
    void compact();

    std::vector<Entry> entries_;
    ListenerId nextId_ = 0;
    int depth_ = 0;
};

}  // namespace platform
