#pragma once
// Explicit gamepad navigation for a button whose neighbours above and below come and go: up
// and down go to the first candidate that is showing, so hidden buttons are skipped.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Button;
}

namespace quimby {

class duplaExplicit : public platform::Component {
  public:
    static constexpr double kLateStart = 1.0;

    std::vector<platform::Ref<platform::Button>> mainButton;      // candidates above
    std::vector<platform::Ref<platform::Button>> mainButtonDown;  // candidates below
    platform::Ref<platform::Button> right;
    platform::Ref<platform::Button> left;

    void LateStart();
    void ActualizarNavegacion();

    void start() override;
    void fixedUpdate() override;

  private:
    bool started_ = false;  // from LateStart on, every physics step
};

}  // namespace quimby
