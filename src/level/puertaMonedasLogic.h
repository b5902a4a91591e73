#pragma once
// A door that opens once every coin of its list has been taken. Its animator is held still
// until then; the opening animation comes with the content.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
}  // namespace platform

namespace quimby {

class monedaLogic;

class puertaMonedasLogic : public platform::Component {
  public:
    std::vector<platform::Ref<monedaLogic>> monedas;
    bool activado = false;  // opened

    // State, taken from its own entity at start.
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> audio;

    void start() override;
    void update() override;
};

}  // namespace quimby
