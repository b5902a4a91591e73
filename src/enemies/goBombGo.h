#pragma once
// A bomb: thrown once the way the hero faces (the dynamite's stick), pushed down every frame
// (Automatico: the gnome's), or exploding the moment it is made (autoExplota: the dynamite
// that blows up on the spot, which kills the hero). It explodes once, on the first body it
// hits: its blast area is on for 0.1 s, the camera shakes and the bomb is gone a second later.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class BoxCollider;
class CameraNoise;
class CircleCollider;
class ParticleSystem;
class Rigidbody2D;
}  // namespace platform

namespace quimby {

class PlayerMovement;

class goBombGo : public platform::Component {
  public:
    static constexpr double kBlastTime = 0.1;           // the blast area is on this long
    static constexpr double kVanishDelay = 1;           // from the explosion to its end
    static constexpr float kShakeFrequency = 3;         // the noise's frequency gain
    static constexpr const char* kExplota = "explota";  // the explosion's animation trigger

    float fuerza = 0;
    bool Automatico = false;
    bool autoExplota = false;
    platform::Ref<platform::ParticleSystem> partExplosion;
    platform::Ref<platform::ParticleSystem> partExplosion2;
    platform::Ref<platform::ParticleSystem> partCollisionadoras;
    platform::Ref<platform::CircleCollider> circleCollider;  // the blast area
    std::vector<platform::ClipPtr> clips;                    // 0 fuse, 1 explosion
    float shakeDuration = 0.3f;
    float shakeIntensity = 2;

    platform::Ref<platform::AudioSource> audio;
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::Rigidbody2D> rb;
    platform::Ref<platform::ParticleSystem> particulas;  // the fuse sparks
    platform::Ref<platform::BoxCollider> collider;       // its body
    platform::Ref<PlayerMovement> player;
    platform::Ref<platform::CameraNoise> noise;
    bool active = false;     // has exploded
    bool yaExplote = false;  // exploded because the hero's carried dynamite hit a ceiling
    bool lanzado = false;

    void explotar();
    void quitaCollider();
    void destruir();

    void awake() override;
    void start() override;
    void update() override;
    void onCollisionEnter(const platform::Collision& collision) override;

  private:
    void setUp();
    void stopExplosion();
    bool setUp_ = false;
};

}  // namespace quimby
