#pragma once
// A stick of dynamite the hero picks up and carries beside him. His dash throws it (a flying
// stick is spawned and this one grows back at its place 1 s later); bumping a ceiling, or
// dying, with it makes it explode on the spot (a self-exploding stick; this one is spent).
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/template_asset.h"

namespace platform {
class Animator;
class AudioSource;
class BoxCollider;
class Collider;
class SpriteRenderer;
}  // namespace platform

namespace quimby {

class PlayerMovement;

class dinamitaLogic : public platform::Component {
  public:
    static constexpr float kSide = 0.51f;       // the carried stick's distance to his side
    static constexpr double kRespawnDelay = 1;  // from a throw to the stick growing back

    // Content.
    platform::Ref<platform::SpriteRenderer> dinamita;  // the stick's picture
    platform::TemplateRef dinamitaGo;                  // the thrown stick
    platform::TemplateRef dinamitaAutoExplota;         // the stick that explodes on the spot
    float distanciaY = 0.3f;                           // height above the hero's position

    // State.
    float distanciaX = kSide;
    platform::Vec2 posicionSpawn;
    platform::Ref<PlayerMovement> player;
    platform::Ref<platform::Entity> target;
    platform::Ref<platform::BoxCollider> collider;
    platform::Ref<platform::AudioSource> audio;  // holds the pickup sound
    platform::Ref<platform::Animator> anim;
    bool cogido = false;  // carried

    // Scheduled after a throw.
    void Respawn();

    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;

  private:
    void throwStick();
    platform::Vec2 spawnPoint() const;
};

}  // namespace quimby
