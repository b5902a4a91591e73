#pragma once
// The Skins button of the world selection: moving up from it goes to the card of the world the
// slider shows, so that the gamepad always climbs back to the world it came from.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class Button;
}  // namespace platform

namespace quimby {

class wardrobeChoose : public platform::Component {
  public:
    static constexpr int kWorlds = 6;

    // Content.
    platform::Ref<platform::Animator> sliderAnimator;      // states "world1" .. "world6"
    std::vector<platform::Ref<platform::Button>> botones;  // the buttons of worlds 1 to 6

    // State.
    platform::Ref<platform::Button> botonWardrobe;  // the button on this entity

    void start() override;
    void update() override;
};

}  // namespace quimby
