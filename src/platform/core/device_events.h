#pragma once
// Device events from outside the device drivers (the --input script). The input module's
// system implements this, so scripted events reach the same paths as real devices. Also the
// window's events as the frame loop needs them, and saving what a frame shows.
#include <string>

namespace platform {

class DeviceEventSink {
  public:
    virtual ~DeviceEventSink() = default;
    // SDL key names: "Space", "Left", "A", "Return", "Escape"...
    virtual void scriptedKey(const std::string& key, bool down) = 0;
    // SDL game-controller button names: "a", "b", "x", "y", "start", "dpleft"...
    virtual void scriptedPadButton(const std::string& button, bool down) = 0;
    // SDL game-controller axis names: "leftx", "lefty", "rightx", "righty", "lefttrigger"...
    virtual void scriptedPadAxis(const std::string& axis, float value) = 0;
    // x and y in 0..1 of the screen, from the top-left.
    virtual void scriptedTouch(int finger, float x, float y, bool down) = 0;
    // The on-screen stick's value, each axis in -1..1.
    virtual void scriptedStick(float x, float y) = 0;
    // The window lost the focus (keys and fingers are let go, a level pauses).
    virtual void scriptedFocusLost() {}
};

// The window's event pump between frames (the input module implements it).
class WindowEvents {
  public:
    virtual ~WindowEvents() = default;
    // True while the window is minimised or hidden: a frame would show nothing.
    virtual bool windowIdle() const = 0;
    // Waits up to `milliseconds` for events and handles them without running a frame; device
    // events among them wait for the next frame.
    virtual void waitForEvents(int milliseconds) = 0;
};

// Saves what the current frame shows (the render module implements it).
class FrameCapture {
  public:
    virtual ~FrameCapture() = default;
    // Returns false and sets `error` when the picture cannot be saved.
    virtual bool saveScreenshot(const std::string& pngPath, std::string& error) = 0;
};

}  // namespace platform
