#pragma once
// An enemy that dies when a shot of the robot hits it. Doors and turrets read muerto; the
// entity goes a second after the death, once its animation and sound have played.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class CircleCollider;
class ParticleSystem;
}  // namespace platform

namespace quimby {

class muerteEnemigo : public platform::Component {
  public:
    static constexpr double kLinger = 1.0;  // from the death to the entity's end, game time
    static constexpr const char* kMuerte = "muerte";

    bool muerto = false;  // the enemy has died

    // State, taken from its own entity at start.
    platform::Ref<platform::CircleCollider> collider;
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> audio;
    platform::Ref<platform::ParticleSystem> particulas;

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;

    // The enemy dies.
    void Muerte();
    void destruye();
};

}  // namespace quimby
