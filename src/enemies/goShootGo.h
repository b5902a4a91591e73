#pragma once
// A shot: the robot form's (thrown once the way the hero faces) or a turret's and a burst's
// (launched by them). It bursts on the first body it hits, killing the hero if it was him, and
// on lava ("Death") and electric ("electrico") areas; the burst shakes the camera and the
// spent shot is gone a second later.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class CameraNoise;
class CircleCollider;
class Light2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform

namespace quimby {

class PlayerMovement;

class goShootGo : public platform::Component {
  public:
    static constexpr double kVanishDelay = 1;    // from the hit to the entity being gone
    static constexpr float kShakeFrequency = 3;  // the noise's frequency gain while it shakes
    static constexpr const char* kExplota = "explota";  // the hit's animation trigger

    float fuerza = 0;
    bool Automatico = false;
    platform::Ref<platform::ParticleSystem> partDisparo;  // the impact
    platform::Ref<platform::Light2D> luz;
    platform::Ref<platform::SpriteRenderer> renderer;
    std::vector<platform::ClipPtr> clips;  // 0 fired, 1 impact
    float shakeDuration = 0.3f;
    float shakeIntensity = 1;

    platform::Ref<platform::AudioSource> audio;
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::Rigidbody2D> rb;
    platform::Ref<platform::ParticleSystem> particulas;  // the trail
    platform::Ref<platform::CircleCollider> collider;
    platform::Ref<PlayerMovement> player;
    platform::Ref<platform::CameraNoise> noise;
    bool active = false;  // has hit
    bool lanzado = false;

    void explotar();

    void start() override;
    void update() override;
    void onCollisionEnter(const platform::Collision& collision) override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace quimby
