#pragma once
// Timed device events read from a JSON-lines file (see docs/automation.md):
//   {"t": 0.5, "key": "Space", "down": true}
//   {"t": 1.0, "pad": "a", "down": true}      {"t": 1.0, "pad": "leftx", "value": 0.5}
//   {"t": 2.0, "touch": 0, "x": 0.1, "y": 0.9, "down": true}
//   {"t": 2.5, "stick": [0.25, 0.0]}
//   {"t": 3.0, "window": "focusLost"}
#include <string>
#include <variant>
#include <vector>

#include "platform/core/device_events.h"

namespace platform {

struct KeyEvent {
    std::string key;
    bool down;
};
struct PadButtonEvent {
    std::string button;
    bool down;
};
struct PadAxisEvent {
    std::string axis;
    float value;
};
struct TouchEvent {
    int finger;
    float x, y;
    bool down;
};
struct StickEvent {
    float x, y;
};
// The window's own events; losing the focus is the only one so far.
struct WindowEvent {
    bool focusLost = true;
};

struct ScriptedEvent {
    double t = 0;  // seconds of real time since the run started
    std::variant<KeyEvent, PadButtonEvent, PadAxisEvent, TouchEvent, StickEvent, WindowEvent> event;
};

class InputScript {
  public:
    // Throws std::runtime_error naming the file and line of a malformed line, or the file when
    // it is a folder, cannot be read, or is over 64 MiB (lines may have at most 64 KiB).
    static InputScript load(const std::string& path);
    static InputScript parse(const std::string& text, const std::string& shownName);

    // Sends every event due by `realTime` (in file order, stable by time) to the sink.
    void deliverUntil(double realTime, DeviceEventSink* sink);
    const std::vector<ScriptedEvent>& events() const { return events_; }

  private:
    std::vector<ScriptedEvent> events_;
    std::size_t next_ = 0;
};

void deliver(const ScriptedEvent& e, DeviceEventSink& sink);

}  // namespace platform
