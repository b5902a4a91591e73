#pragma once
// A lava fireball: it falls into the lava (a "Death" area not on the layer noPlayer), splashes,
// rests there for a moment and leaps out again, pointing up while it rises and down otherwise.
// After a leap it cannot rest again for 0.5 s, so it never leaps twice from one dip.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform

namespace quimby {

class bolaDeFuego : public platform::Component {
  public:
    static constexpr double kSinkTime = 0.1;   // from the splash to the rest
    static constexpr double kRearmTime = 0.5;  // from a leap to the next possible rest
    static constexpr const char* kLavaTag = "Death";
    static constexpr const char* kIgnoredLayer = "noPlayer";

    float jumpForce = 10;
    float cooldown = 1;  // seconds at rest in the lava
    platform::Ref<platform::Rigidbody2D> rb;
    platform::Ref<platform::ParticleSystem> particulillas;  // the splash
    std::vector<platform::ClipPtr> clips;                   // 0 into the lava, 1 out of it

    bool canJump = true;
    platform::Ref<platform::SpriteRenderer> renderer;
    platform::Ref<platform::AudioSource> audio;

    void cambiaGravedad();
    void corrutinea();
    void puedoSaltar();

    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

  private:
    bool isLava(platform::Collider& other);
    void splash(std::size_t clip);
};

}  // namespace quimby
