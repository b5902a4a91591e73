#pragma once
// The end of a level until the goal and result screen take over: when the hero touches this
// trigger area the level counts as finished, a sound plays and, after a short pause on the
// real clock, the next scene loads (empty `siguienteEscena`: the level starts again).
#include <string>

#include "platform/core/component.h"

namespace quimby {

class levelExit : public platform::Component {
  public:
    std::string siguienteEscena;
    float espera = 1.5f;
    bool cogido = false;

    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace quimby
