#pragma once
// The boss levels' fairy: she flies after the hero and keeps his lives. While she is in the
// scene the hero's death costs one of her three lives instead (the hero's Muerte calls
// bajaVida), and for `cooldownVida` seconds after each lost life further hits cost nothing.
// When the last life goes she lets the hero die for real, and the level starts over.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class Entity;
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform

namespace quimby {

class PlayerMovement;

class hadaBOSS : public platform::Component {
  public:
    static constexpr float kCatchUpFrom = 1.5f;    // beyond this she speeds up
    static constexpr float kFollowFrom = 1;        // she only flies after him beyond this
    static constexpr float kPersonalSpace = 0.3f;  // she backs away inside this
    static constexpr float kTopSpeedFactor = 10;   // her speed far away, times `speed`
    static constexpr int kStartLives = 3;
    static constexpr int kIcons = 5;
    static constexpr const char* kConjuro = "hadaConjuro";  // her state when a life goes

    // Content.
    float speed = 2;                                   // world units per second
    platform::Ref<platform::SpriteRenderer> renderer;  // mirrored to face the hero
    float cooldownVida = 2;                            // protection after a lost life, seconds
    platform::Ref<platform::Animator> animHada;
    platform::Ref<platform::ParticleSystem> particulasBoost;
    std::vector<platform::Ref<platform::Entity>> vidasUI;  // the 5 life icons

    // State.
    int vidaJugador = kStartLives;
    float cooldownVidaREAL = 0;  // seconds since the last lost life
    bool puedeRecibirDano = false;
    platform::Ref<platform::Entity> target;  // the hero, found by tag
    platform::Ref<PlayerMovement> player;
    platform::Ref<platform::AudioSource> audio;  // holds the life-lost sound

    void bajaVida();

    // Where the fairy at `from` goes in `dt` with the hero at `to` (plane distances only).
    static platform::Vec2 stepTowards(platform::Vec2 from, platform::Vec2 to, float speed,
                                      float dt);

    void start() override;
    void update() override;

  private:
    void claimPlayer();
    void hideIcons(int count);
    void castSpell();
};

}  // namespace quimby
