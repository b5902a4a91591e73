#pragma once
// A turret: while the hero is in its area (anywhere, with alwaysTrack) its barrel turns towards
// him and it fires a shot at him every tiempoDisparo seconds. Leaving the area resets its
// clock, so it fires a full period after he comes back. Dead (its muerteEnemigo), it stops and
// is gone a second later.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/template_asset.h"

namespace platform {
class Animator;
class AudioSource;
class Entity;
}  // namespace platform

namespace quimby {

class PlayerMovement;
class muerteEnemigo;

class disparadorLogic : public platform::Component {
  public:
    static constexpr float kTurnSpeed = 180;            // degrees per second, at most
    static constexpr double kVanishDelay = 1;           // from its death to its end
    static constexpr const char* kDispara = "dispara";  // the barrel's firing trigger

    platform::Ref<platform::Entity> sprite;  // the barrel: turns, and has the firing animator
    platform::TemplateRef disparoGo;
    platform::Ref<platform::Entity> puntaDisparo;  // the muzzle, where shots appear
    platform::Ref<muerteEnemigo> muerteEnem;
    float tiempoDisparo = 1;
    float fuerzaDisparo = 5;
    bool alwaysTrack = false;

    platform::Ref<PlayerMovement> player;
    platform::Ref<platform::Animator> animDisparador;
    platform::Ref<platform::AudioSource> audio;
    bool dentro = false;
    float cooldown = 0;

    void Disparo();
    void Muerte();

    // The barrel's rotation turned towards `target` by at most `maxStep` degrees (the shortest
    // way); the target angle points the barrel's local up axis at it.
    static float turnedTowards(float rotation, platform::Vec2 from, platform::Vec2 target,
                               float maxStep);

    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerStay(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

  private:
    bool dead() const;
    void aim(float dt);
    bool dying_ = false;
};

}  // namespace quimby
