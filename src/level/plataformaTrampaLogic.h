#pragma once
// A platform that cannot be stood on: when the hero comes near it grows spikes and, half a
// second later, drops onto its fall point. Once landed it stays there as a switchable block:
// solid and harmless while the hero carries the follower light (`playerLuce`), spiked and
// deadly without it. Deadly means tagged "Death" with a non-solid collider.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"

namespace platform {
class Animator;
class AudioSource;
class BoxCollider;
class CameraNoise;
class Collider;
class SpriteRenderer;
}  // namespace platform

namespace quimby {

class PlayerMovement;

class plataformaTrampaLogic : public platform::Component {
  public:
    // How the landing shakes the follow camera.
    static constexpr float kShakeAmplitude = 3;
    static constexpr float kShakeFrequency = 2;
    static constexpr double kShakeTime = 0.1;
    static constexpr double kFallDelay = 0.5;    // from springing to the fall
    static constexpr double kSwitchDelay = 0.2;  // a settled block waits this before it switches
    static constexpr float kSettleTime = 1;      // from landing to settling

    // Content.
    platform::Ref<platform::Entity> plataforma;  // the body that falls
    platform::Ref<platform::SpriteRenderer> renderPlataforma;
    std::vector<platform::Sprite> sprites;  // 0 plain, 1 spiked
    platform::Ref<platform::BoxCollider> colliderPlataforma;
    platform::Ref<platform::BoxCollider> colision;  // the detection area on the trap's entity
    platform::Vec2 ofsetCaida;                      // detection area until settled
    platform::Vec2 sizeCaida{1, 1};
    platform::Vec2 ofsetDetecta;  // detection area once settled
    platform::Vec2 sizeDetecta{1, 1};
    platform::Ref<platform::Entity> puntoCaida;  // only its height counts
    float speed = 5;                             // fall speed, units per second
    std::vector<platform::ClipPtr> sonidos;      // 0 landing, 1 spikes out, 2 spikes in
    platform::Ref<platform::Animator> animHumo;  // the landing dust ("trampaHumo")

    // State.
    platform::Ref<platform::AudioSource> audio;
    platform::Ref<platform::Animator> anim;
    platform::Ref<PlayerMovement> player;
    platform::Ref<platform::CameraNoise> noise;
    bool doy = false;        // sprung (never cleared)
    bool activado = false;   // falling has begun
    bool tocoSuelo = false;  // settled after landing
    float tiempoToco = 0;    // seconds since landing, up to kSettleTime
    bool dentro = false;     // a body is inside the detection area

    // Scheduled and animation calls.
    void caida();
    void modoNormalIn();
    void modoPinchosIn();
    void modoPinchosExit();
    void modoNormal();
    void modoPinchos();
    // The landing's shake of the follow camera, where the scene has one.
    void ShakeRoutine();

    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerStay(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

  private:
    // Springs the trap if the hero is inside and it has not been sprung; true if it did.
    bool spring(const platform::Collider& other);
    // A settled block switches toward what the hero's light asks for.
    void testSwitch();
    void showSprite(std::size_t index);
    void playClip(std::size_t index);
    void playTrap();
    bool platformSolid() const;
    void setPlatform(bool deadly);
};

}  // namespace quimby
