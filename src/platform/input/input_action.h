#pragma once
// A named action ("Vuela", "Moverse") fed by its bindings. Its per-frame flags follow every
// device event of the frame in order, so a press and a release that both arrive before one
// frame leave both wasPressedThisFrame() and wasReleasedThisFrame() true in that frame.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/device_state.h"
#include "platform/input/input_binding.h"
#include "platform/input/input_listeners.h"

namespace platform {

// Button: pressed at kDefaultPressPoint, value 0..1. Axis: one float -1..1. Vector: two axes.
enum class ActionKind { Button, Axis, Vector };

const char* actionKindName(ActionKind kind);

class InputAction {
  public:
    InputAction(std::string name, ActionKind kind, std::vector<InputBinding> bindings);

    const std::string& name() const { return name_; }
    ActionKind kind() const { return kind_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    std::size_t bindingCount() const { return bindings_.size(); }
    // Replaces one binding (the player's remapped controls); the action's state stays.
    void setBinding(std::size_t index, InputBinding binding);
    // Never fires: asked for by a name that input.json does not define, or replaced by a
    // later load of the bindings.
    bool inert() const { return inert_; }

    // This frame (since the input system's last beginFrame).
    bool wasPressedThisFrame() const { return pressedThisFrame_; }
    bool wasReleasedThisFrame() const { return releasedThisFrame_; }
    bool wasPerformedThisFrame() const { return performedThisFrame_; }
    // Right now: actuated to at least kDefaultPressPoint (for a vector, its length).
    bool isPressed() const { return pressed_; }
    // Actuated at all (started or performed, not yet canceled).
    bool inProgress() const { return inProgress_; }
    float readFloat() const;  // the x part for vectors
    Vec2 readVec2() const;    // (value, 0) for buttons and axes

    // Actions start disabled; a disabled action reads as at rest and sends no events.
    // Disabling a held action cancels it (a canceled event, wasReleasedThisFrame()).
    void enable();
    void disable();
    bool enabled() const { return enabled_; }

    // Started, performed and canceled events of this action. Removed with their owner.
    ListenerId addListener(const Object& owner, InputListener listener);
    void removeListener(ListenerId id);
    void removeListeners(const Object& owner);

    // Driven by the input system: the device state the action reads and the system's event
    // stream (both kept by the system), the start of a frame, and one device change.
    void attach(const DeviceState& devices, ListenerList* stream) {
        devices_ = &devices;
        stream_ = stream;
    }
    void beginFrame();
    // Re-reads the bindings after one device change and sends the resulting events to this
    // action's listeners, then to the stream.
    void update(InputDevice source);
    void makeInert() { inert_ = true; }
    bool attached() const { return devices_ != nullptr; }

  private:
    Vec2 readBindings() const;
    void settle(Vec2 value, InputDevice source);
    void send(InputPhase phase, InputDevice source);

    std::string name_;
    ActionKind kind_;
    std::vector<InputBinding> bindings_;
    ListenerList listeners_;
    const DeviceState* devices_ = nullptr;
    ListenerList* stream_ = nullptr;
    Vec2 value_;
    bool enabled_ = false;
    bool inert_ = false;
    bool pressed_ = false;
    bool inProgress_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    bool performedThisFrame_ = false;
};

}  // namespace platform
