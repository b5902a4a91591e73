#pragma once
// A light companion waiting in a dark level. Touched, it follows the hero for a while with a
// widening light, and while it does the hero counts as lit (playerLuce: trap platforms show
// their safe side). Then it leaves him and, unless told to vanish, waits at its place again.
// Its mere presence puts the hero's own light out for the whole level.
#include <cstddef>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace platform {
class Animator;
class AudioSource;
class Light2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform

namespace quimby {

class PlayerMovement;

class lightFollow : public platform::Component {
  public:
    static constexpr float kFollowGap = 1.5f;      // closes in from beyond this distance
    static constexpr float kPersonalSpace = 0.2f;  // steps away inside this one
    static constexpr float kTopSpeedFactor = 10;   // the speed far behind, times `speed`
    static constexpr float kRadiusWaiting = 4;     // the light's outer radius before pickup
    static constexpr float kRadiusGrowth = 10;     // growth per 2 s, for its first second
    static constexpr float kGrowSeconds = 1;
    static constexpr float kFollowSeconds = 17;  // game time with the hero
    static constexpr float kLeaveSeconds = 1;    // from time up to its return
    static constexpr float kVanishSeconds = 3;   // without respawn, until it is destroyed

    // Content.
    float speed = 1;                                   // world units per second
    platform::Ref<platform::SpriteRenderer> renderer;  // flipped to face the hero
    platform::Ref<platform::Light2D> luz;
    platform::Ref<platform::Animator> animCont;   // flag "cogido"
    platform::Ref<platform::Animator> animPadre;  // on its own entity, flag "cogido"
    std::vector<platform::ClipPtr> clips;         // 0 picked up, 1 time up
    bool flipXAlVolver = false;                   // the picture's flip once back at its place
    bool respawn = true;  // back to its place when the time is up; else it vanishes

    // State.
    float tiempoCogido = 0;  // seconds since pickup
    platform::Ref<platform::Entity> target;
    bool cogido = false;  // following
    platform::Ref<PlayerMovement> player;
    platform::Vec2 posicionActual;  // its starting place
    platform::Ref<platform::ParticleSystem> partAparecer;
    platform::Ref<platform::AudioSource> audio;

    void lateStart();
    void acabaTiempo();
    void tp();

    // Where the companion at `from` goes in `dt` towards the hero at `to`.
    static platform::Vec2 stepTowards(platform::Vec2 from, platform::Vec2 to, float speed,
                                      float dt);

    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;

  private:
    platform::Sequence GrowLightRadius();
    void setFlags(bool on);
    void playClip(std::size_t index);

    bool leaving_ = false;  // time up without respawn: it only waits to be destroyed
};

}  // namespace quimby
