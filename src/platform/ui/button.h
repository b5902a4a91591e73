#pragma once
// A button: clicked by a pointer released over it after pressing it, or by Submit while it is
// selected; a click runs the onClick calls (without an argument unless a call gives one).
#include <vector>

#include "platform/ui/selectable.h"

namespace platform {

class Button : public Selectable {
  public:
    std::vector<UiCall> onClick;

    // Runs onClick when the button is interactable.
    void click();
    int clickCount() const { return clicks_; }

    void submit() override { click(); }
    void pointerClick(const PointerEvent&) override { click(); }

  private:
    int clicks_ = 0;
};

}  // namespace platform
