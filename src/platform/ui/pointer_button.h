#pragma once
// A widget held down by a finger or the mouse (the on-screen fly, dash and robot buttons):
// reports the press (onDown) and the release (onUp), also when the pointer left the widget
// before letting go, or the widget was hidden while held. Code can listen as well.
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_call.h"

namespace platform {

class PointerButton : public Component, public PointerHandler {
  public:
    using Listener = std::function<void(bool down)>;

    bool interactable = true;
    std::vector<UiCall> onDown;  // called with true unless a call gives its own argument
    std::vector<UiCall> onUp;    // called with false

    bool isHeld() const { return held_; }
    // Called with true on press and false on release, until `owner` is destroyed.
    void addListener(const Object& owner, Listener listener);

    void pointerDown(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void pointerCancel() override;

    void onDisable() override;

  private:
    void setHeld(bool held);
    struct Entry {
        LifeToken life;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    bool held_ = false;
    int presses_ = 0;
};

}  // namespace platform
