/*
 * Handles a trampoline's response to the hero and its own fall. On a trigger touch it plays the
 * bounce, refreshes the hero's air moves and marks him as jumping. Each update checks the ground
 * with two rays and, for a movable trampoline past its initial wait, turns changes of grounded
 * into fall and landing sounds.
 */
#include "abilities/trampolin.h"

#include <algorithm>

#include "abilities/trampolineAnimation.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/raycast.h"
#include "platform/physics/rigidbody.h"
#include "player/PlayerMovement.h"
#include "player/PlayerMovementTuning.h"
#include "player/heroAnimation.h"

namespace quimby {

namespace {
// Positions in the clip list set as content; changing one means reordering that list too.
constexpr std::size_t kClipBote = 0;
constexpr std::size_t kClipCae = 1;
constexpr std::size_t kClipAterriza = 2;
constexpr std::size_t kClipGolpe = 3;
constexpr const char* kLayerGolpe = "paraTrampolin";
}  // namespace

QUIMBY_COMPONENT(trampolin, t) {
    QUIMBY_FIELDS(t, anim, audio, rb, clip, movible, groundLayer, grounded, cayendo, cooldownCaida,
                  player);
}

void trampolin::start() {
    anim = getComponent<platform::Animator>();
    audio = getComponent<platform::AudioSource>();
    rb = getComponent<platform::Rigidbody2D>();
    player = world().findFirst<PlayerMovement>();
    // Only a movable trampoline is simulated as a dynamic body; a fixed one is kinematic, so
    // gravity and pushes don't move it.
    if (rb) rb->bodyType = movible ? platform::BodyType::Dynamic : platform::BodyType::Kinematic;
    cooldownCaida = 0;
}

void trampolin::update() {
    checkGround();
    const float dt = static_cast<float>(world().time().deltaTime());
    // Capped at kCooldownCaida, so the test below stays true once reached: 2.99 plus a frame of
    // 0.02 gives 3, not 3.01.
    cooldownCaida = std::min(cooldownCaida + dt, kCooldownCaida);
    if (movible && cooldownCaida >= kCooldownCaida) fallSounds();
}

// Two rays down from just below the box's bottom corners, as the hero's own ground check.
void trampolin::checkGround() {
    auto* box = getComponent<platform::BoxCollider>();
    if (!box) return;
    const platform::Bounds b = box->bounds();
    // The gap puts the ray origins below the box, clear of its own bottom edge.
    const float bottom = b.center.y - b.extents.y - playerTuning::kRayGap;
    auto ray = [&](float x) {
        const auto hit =
            platform::raycast(world(), {x, bottom}, {0, -1}, playerTuning::kRayLength, groundLayer);
        return hit && hit->hit();
    };
    // One corner over ground is enough, so a trampoline hanging partly over a ledge still counts
    // as grounded.
    grounded = ray(b.center.x - b.extents.x) || ray(b.center.x + b.extents.x);
}

// cayendo remembers that the fall sound has played, so each fall gives one fall clip and one
// landing clip however many frames it lasts. A landing with no fall noted before it is silent.
void trampolin::fallSounds() {
    if (!grounded && !cayendo) {
        playClip(kClipCae);
        cayendo = true;
    } else if (grounded && cayendo) {
        playClip(kClipAterriza);
        cayendo = false;
    }
}

void trampolin::onTriggerEnter(platform::Collider& other) {
    if (!other.entity().compareTag("Player")) return;
    // The body that bounced is the hero, whether or not he was there when we started.
    if (auto* hero = other.entity().getComponent<PlayerMovement>()) player = hero;
    if (anim) anim->setTrigger(trampolineAnimation::kActiva);
    playClip(kClipBote);
    if (player) refreshHero(*player);
    if (rb) rb->gravityScale = kGravedad;
    // Must follow refreshHero, which puts the hero in a grounded state; this then marks him as
    // rising from the bounce.
    if (player) player->isJumping = true;
}

// A bounce gives the hero his air moves back: a fresh dash and a fresh flight.
void trampolin::refreshHero(PlayerMovement& hero) {
    namespace anims = heroAnimation;
    hero.vuelvoPorBoton = false;
    hero.isFlying = false;
    hero.isGrounded = true;
    hero.dasheoLevanta = true;
    hero.flyLevanta = true;
    hero.canDash = true;
    hero.Dashground = true;
    hero.canFly = true;
    hero.tiempoVuelo = 1;
    if (hero.anim) {
        hero.anim->setBool(anims::body::kJumping, false);
        hero.anim->setBool(anims::body::kFalling, false);
    }
    if (hero.animFallTime) {
        hero.animFallTime->setSpeed(1);
        hero.animFallTime->setBool(anims::flightTime::kFalltime, false);
    }
    // Playing the state again while it is already showing would restart it, so it is skipped then.
    if (hero.animDasheoUI && !hero.animDasheoUI->isInState(anims::dashReady::kIdleDash))
        hero.animDasheoUI->play(anims::dashReady::kIdleDash);
}

void trampolin::onCollisionEnter(const platform::Collision& contact) {
    if (!contact.otherEntity) return;
    if (contact.otherEntity->layer() == platform::LayerMask::nameToLayer(world(), kLayerGolpe))
        playClip(kClipGolpe);
}

void trampolin::playClip(std::size_t index) {
    // A missing source, a short list or an empty entry means silence, so content may leave clips
    // out.
    if (audio && index < clip.size() && clip[index]) audio->playOneShot(clip[index]);
}

}  // namespace quimby
