#pragma once
// Carries an entity (a saw, a robot, a gnome) back and forth between two points, or once to
// puntoB where it vanishes. Anything can ride it: it only moves the carried entity's transform.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
}

namespace quimby {

class sierraGiratoria : public platform::Component {
  public:
    // Closer than this (squared distance) counts as standing on an end point.
    static constexpr float kArrivedSquared = 9.9999994e-11f;
    static constexpr double kVanishDelay = 1.0;  // game time from reaching puntoB to going

    bool vivo = true;     // the carried enemy lives; its death clears it
    float velocidad = 0;  // units per second; 0 stops everything
    bool veA = false;     // head for puntoA first
    bool rota = false;    // mirror the carried entity on the way back
    bool desapareceAlTocarB = false;
    platform::Ref<platform::Entity> sierra;
    platform::Ref<platform::Entity> puntoA;
    platform::Ref<platform::Entity> puntoB;
    platform::Ref<platform::Entity> puntoInicio;
    platform::Ref<platform::Animator> animGnomo;  // optional: the gnome, played as it vanishes
    platform::Vec2 objetivo;

    // Destroys the mover's entity (scheduled once the gnome has reached puntoB).
    void destruyeme();

    void start() override;
    void update() override;

  private:
    // Faces the way back (true) or the way out (false): a turn about the vertical axis.
    void turn(bool back);
    bool vanishing_ = false;
};

}  // namespace quimby
