/*
 * Carries the medal from pickup to goal. awake finds the manager and the watermelon and marks a
 * medal won before; start takes the entity's own parts and silences the particles. The player's
 * touch sets cogido, after which update moves Padre after the hero each frame. obtenido, called
 * from outside, ends it with the burst, the hidden sprite and the delayed removal of the root.
 */
#include "progression/Medal.h"

#include "core/gameMANAGEMENT.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/frame_order.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "progression/Watermelon.h"
#include "progression/goalAnimation.h"
#include "progression/progressSlots.h"

namespace quimby {

namespace {
constexpr double kRootLinger = 1.0;  // the root outlives the goal by this, game time
constexpr float kZeroDirection = 0.00001f;
constexpr platform::Color kWhite{1, 1, 1, 1};
}  // namespace

QUIMBY_COMPONENT(Medal, t) {
    QUIMBY_FIELDS(t, Padre, sonidos, animator, partiCogidas, paraPadre, paraPadreSprite, speed,
                  gameManagement, watermelon, cogido, sonido, coll, spriteMedalla, particulas,
                  target);
    QUIMBY_OPS(t, obtenido);
    // Its creation marks the animator, which must have its set by then.
    t.executionOrder(platform::frame_order::kMedal);
}

// Reads the slot afresh on every call. If a caller fills the slot before calling obtenido, the
// burst there is already white. Without a manager or a watermelon the medal counts as new.
bool Medal::ownedBefore() const {
    return gameManagement && watermelon &&
           progress::held(gameManagement->medals, watermelon->numNivel);
}

void Medal::awake() {
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    // Must precede the ownedBefore test below, which needs the level number from it.
    watermelon = world().findFirst<Watermelon>();
    if (!animator) animator = getComponent<platform::Animator>();
    if (ownedBefore() && animator) animator->setBool(goalAnimation::medal::kCogido, true);
}

void Medal::start() {
    particulas = getComponent<platform::ParticleSystem>();
    if (particulas) particulas->stop();
    cogido = false;
    sonido = getComponent<platform::AudioSource>();
    coll = getComponent<platform::BoxCollider>();
    spriteMedalla = getComponent<platform::SpriteRenderer>();
    animator = getComponent<platform::Animator>();
    if (partiCogidas) partiCogidas->stop();
}

// A missing source, a short list or an empty entry just means silence.
void Medal::playClip(std::size_t index) {
    if (sonido && index < sonidos.size() && sonidos[index]) sonido->playOneShot(sonidos[index]);
}

void Medal::onTriggerEnter(platform::Collider& other) {
    // cogido makes the pickup happen once, even if another contact arrives after the collider is
    // switched off.
    if (cogido || !other.entity().compareTag("Player")) return;
    target = world().findWithTag("Player");
    if (animator) animator->setTrigger(goalAnimation::medal::kAcaboCoger);
    if (coll) coll->setEnabled(false);
    playClip(0);
    if (partiCogidas) {
        // A medal won before sparkles white instead of in its own colour.
        if (ownedBefore()) partiCogidas->startColor = kWhite;
        partiCogidas->play();
    }
    // Stops the carrier's animation and hides its sprite, but only when both links are set.
    if (paraPadre && paraPadreSprite) {
        paraPadre->setSpeed(0);
        paraPadreSprite->setEnabled(false);
    }
    cogido = true;
}

void Medal::update() {
    if (cogido) follow();
}

void Medal::follow() {
    if (!Padre || !target) return;
    const platform::Vec2 from = Padre->position();
    const platform::Vec2 to = target->position();
    const float d = (to - from).length();
    const float dt = static_cast<float>(world().time().deltaTime());
    // Beyond the gap the speed grows with distance. With speed 1 and d = 3, t is 1.5 / 3 = 0.5 and
    // the medal moves at 1 + 0.5 * 9 = 5.5 units per second; just past 1.5 it moves at about 1,
    // and far away it nears 10. Between 0.2 and 1.5 neither branch applies and the root rests.
    if (d > kFollowGap) {
        const float t = platform::clamp01((d - kFollowGap) / d);
        const float step = (speed + t * (kTopSpeedFactor * speed - speed)) * dt;
        // Towards the hero without passing him.
        Padre->setPosition(step >= d ? to : from + (to - from) * (step / d));
    } else if (d < kPersonalSpace) {
        const platform::Vec2 away = from - to;
        const float length = away.length();
        // When the two positions practically coincide there is no direction to divide out, so the
        // medal stays put instead of dividing by zero.
        const platform::Vec2 direction = length > kZeroDirection ? away / length : platform::Vec2{};
        Padre->setPosition(from + direction * (speed * dt));
    }
}

void Medal::obtenido() {
    if (partiCogidas) partiCogidas->stop();
    playClip(1);
    if (particulas) {
        if (ownedBefore()) particulas->startColor = kWhite;
        particulas->play();
    }
    if (spriteMedalla) spriteMedalla->setEnabled(false);
    // The removal is delayed and cogido stays true, so the root goes on following the hero until
    // it is destroyed.
    if (Padre) world().destroy(Padre.get(), kRootLinger);
}

}  // namespace quimby
