#pragma once
// Small widget scenes for the tests: a 1280x720 screen, a scripted input system with the
// game's bindings, and a component that records the calls widgets make.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace uitest {

// Records every call it gets as "name" or "name:value".
class CallRecorder : public platform::Component {
  public:
    std::vector<std::string> calls;
    void hit() { calls.push_back("hit"); }
    void number(float v);
    void flag(bool v) { calls.push_back(v ? "flag:true" : "flag:false"); }
};

struct Scene {
    std::unique_ptr<platform::World> world;
    platform::InputSystem* input = nullptr;
    platform::UiSystem* ui = nullptr;
    platform::Entity* canvas = nullptr;
    platform::EventSystem* events = nullptr;
    CallRecorder* recorder = nullptr;

    // A rect of `size` centred at `centre` (canvas units from the canvas's centre).
    platform::Entity* widget(const std::string& name, platform::Vec2 centre,
                             platform::Vec2 size = {200, 60}, platform::Entity* parent = nullptr);
    template <class T>
    T* add(platform::Entity* e) {
        return e->addComponent<T>();
    }
    void step(int frames = 1);
    // Pointer `finger` (-1 the mouse) at screen pixels.
    void pointer(platform::Vec2 pixels, bool down, int finger = 0);
    void key(const std::string& name, bool down) { input->scriptedKey(name, down); }
    // Press and release a key over two frames.
    void tapKey(const std::string& name);
};

// The world with the game's content folder (for input.json) and a screen of `screen` pixels;
// without `withInput` the world has no input system (and `input` is null).
Scene makeScene(platform::Vec2 screen = {1280, 720}, bool withInput = true);

}  // namespace uitest
