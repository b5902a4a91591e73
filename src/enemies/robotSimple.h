#pragma once
// A robot that kills the hero on touch, unless he strikes it the way it is weak to: the
// robot form's strike from below (`arriba`), its pound from above (`abajo`), or a shot
// (`disparable`). It does not move by itself; a path mover may carry it.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class BoxCollider;
class Collider;
class Entity;
class ParticleSystem;
}  // namespace platform

namespace quimby {

class PlayerMovement;

class robotSimple : public platform::Component {
  public:
    static constexpr double kVanishDelay = 1;  // from death to the entity being gone

    // Content.
    platform::Ref<platform::Entity> movimientoPadre;  // the path mover carrying it; may be empty
    bool disparable = false;
    bool volador = false;  // only picks the death animation
    bool arriba = false;
    bool abajo = false;

    // State, taken at start.
    platform::Ref<PlayerMovement> player;
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::BoxCollider> collider;
    platform::Ref<platform::AudioSource> audio;  // holds the death sound
    platform::Ref<platform::ParticleSystem> particulas;

    // What a touch does: true when the robot dies, false when the hero does (for the hero's
    // strike flags as given); shots only matter when `disparable`.
    bool robotDiesOnTouch(bool impactoTocho, bool cabezaTocha) const;

    void muerteRobot();
    void desaparezco();

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace quimby
