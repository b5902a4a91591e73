#pragma once
// A menu panel's entrance: every time the panel is shown again, its entrance animation plays
// from the beginning. Its first showing, before its start, plays nothing (the animator starts
// in its own default state then).
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
}  // namespace platform

namespace quimby {

class animInicioMenu : public platform::Component {
  public:
    platform::Ref<platform::Animator> anim;  // its entity's, taken at start

    void start() override;
    void onEnable() override;

  private:
    bool started_ = false;
};

}  // namespace quimby
