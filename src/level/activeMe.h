#pragma once
// A scripted action: an animation held still until activeMeAction starts it. Here only what
// the electric switch fires; the rest of the scripted set pieces come with them.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
}  // namespace platform

namespace quimby {

class activeMe : public platform::Component {
  public:
    bool reversible = false;  // the animator runs from the start; activeMeAction does nothing
    bool animar = true;       // activeMeAction starts the animator

    // State.
    platform::Ref<platform::Animator> anim;  // its own, may be absent

    void start() override;

    // Starts the held animation.
    void activeMeAction();
};

}  // namespace quimby
