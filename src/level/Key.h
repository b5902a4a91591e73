#pragma once
// A key lying in the level. The hero takes it by touching it; its Locker (and the locked wind)
// read abrir to open. The key itself goes a second later, after its sparkle and sound.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
class BoxCollider;
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform

namespace quimby {

class Key : public platform::Component {
  public:
    static constexpr double kLinger = 1.0;  // the key outlives its taking by this, game time

    // State, all taken from its own entity at start.
    platform::Ref<platform::AudioSource> sonido;
    platform::Ref<platform::BoxCollider> coll;
    platform::Ref<platform::SpriteRenderer> sprite;
    platform::Ref<platform::ParticleSystem> particulas;
    bool abrir = false;  // the hero has taken it

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace quimby
