#pragma once
// An enemy that dies when one of the robot form's shots (tagged "disparo") enters its area.
// Others read `muerto`: the blue door counts the enemies still alive, a turret stops shooting.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class CircleCollider;
class Collider;
class ParticleSystem;
}  // namespace platform

namespace quimby {

class muerteEnemigo : public platform::Component {
  public:
    static constexpr double kVanishDelay = 1;         // from death to the entity being gone
    static constexpr const char* kMuerte = "muerte";  // the death's animation state

    bool muerto = false;
    platform::Ref<platform::CircleCollider> collider;
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> audio;
    platform::Ref<platform::ParticleSystem> particulas;

    void Muerte();
    void destruye();

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace quimby
