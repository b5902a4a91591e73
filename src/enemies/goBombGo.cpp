/*
 * Carries a bomb from its throw to its removal, with `active` as the latch: explotar returns at
 * once when it is set, so a collision, the ceiling case in update and the creation case in awake
 * can all ask for the explosion. setUp has to run before explotar, because it fetches the
 * components the explosion uses and clears the latch. After the explosion two timers finish the
 * work, first quitaCollider and then destruir. Until then update moves the bomb and keeps its
 * effects quiet.
 */
#include "enemies/goBombGo.h"

#include "camera/cameraShake.h"
#include "enemies/projectile.h"
#include "level/setPieceHelpers.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera_noise.h"
#include "platform/render/particle_system.h"
#include "player/PlayerMovement.h"

namespace quimby {

QUIMBY_COMPONENT(goBombGo, t) {
    QUIMBY_FIELDS(t, fuerza, Automatico, autoExplota, partExplosion, partExplosion2,
                  partCollisionadoras, circleCollider, clips);
    QUIMBY_FIELDS(t, shakeDuration).range(0.f, 60.f);
    QUIMBY_FIELDS(t, shakeIntensity).range(0.f, 100.f);
    QUIMBY_FIELDS(t, audio, anim, rb, particulas, collider, player, noise, active, yaExplote,
                  lanzado);
    QUIMBY_OPS(t, explotar, quitaCollider, destruir);
}

// A bomb that explodes as it is made does so at its creation, so that the hero dies in the
// frame that spawns it rather than in the next, when components start.
void goBombGo::awake() {
    if (!autoExplota) return;
    setUp();
    explotar();
    if (player) player->Muerte();
}

void goBombGo::start() {
    // awake may already have set up and exploded the bomb. A second setUp would clear `active`,
    // stop the running effects and switch the blast area off.
    if (!setUp_) setUp();
}

void goBombGo::setUp() {
    setUp_ = true;
    audio = getComponent<platform::AudioSource>();
    anim = getComponent<platform::Animator>();
    rb = getComponent<platform::Rigidbody2D>();
    particulas = getComponent<platform::ParticleSystem>();
    collider = getComponent<platform::BoxCollider>();
    player = world().findFirst<PlayerMovement>();
    active = false;
    stopExplosion();
    if (circleCollider) circleCollider->setEnabled(false);
    // The fuse clip is left out when the hero's tocoTechoTnt is already set, since update then
    // explodes an automatic bomb straight away.
    if (!player || !player->tocoTechoTnt) projectile::playClip(audio.get(), clips, 0);
    noise = setpieces::followCameraNoise(world());
    if (!noise)
        platform::logLine(
            "goBombGo: the scene has no follow camera; the blast will not shake the view");
}

void goBombGo::stopExplosion() {
    for (auto* effect : {partExplosion.get(), partExplosion2.get(), partCollisionadoras.get()})
        if (effect && effect->isPlaying()) effect->stop();
}

void goBombGo::update() {
    projectile::throwStep(*this, player, Automatico, lanzado, fuerza, rb.get());
    // explotar guards itself but Muerte is called directly, so yaExplote keeps a flag that stays
    // up on the hero from asking for his death again in later frames.
    if (player && player->tocoTechoTnt && !yaExplote && Automatico) {
        yaExplote = true;
        explotar();
        player->Muerte();
    }
    // Catches effects that started playing on their own before the explosion; once `active` is set
    // they are left to run.
    if (!active) stopExplosion();
}

void goBombGo::onCollisionEnter(const platform::Collision&) {
    if (!active) explotar();
}

void goBombGo::explotar() {
    if (active) return;
    if (anim) anim->setTrigger(kExplota);
    if (collider) collider->setEnabled(false);
    // Run on the camera's noise so that the shake ends even when the bomb is gone first.
    if (noise)
        noise->startSequence(cameraShake(noise, shakeIntensity, kShakeFrequency, shakeDuration));
    if (particulas) particulas->stop();
    for (auto* effect : {partExplosion2.get(), partExplosion.get(), partCollisionadoras.get()})
        if (effect) effect->play();
    // The body went off above, so from here the circle is the collider that touches things, until
    // quitaCollider ends it.
    if (circleCollider) circleCollider->setEnabled(true);
    projectile::playClip(audio.get(), clips, 1);
    if (rb) rb->setFreezePosition(true);
    invoke(kBlastTime, [this] { quitaCollider(); });
    // The entity outlives the blast area by 0.9 s (1 - 0.1), which leaves the particles and the
    // clip time to play.
    invoke(kVanishDelay, [this] { destruir(); });
    if (rb) rb->setVelocity({0, 0});
    active = true;
}

void goBombGo::quitaCollider() {
    if (circleCollider) circleCollider->setEnabled(false);
}

void goBombGo::destruir() {
    world().destroy(&entity());
}

}  // namespace quimby
