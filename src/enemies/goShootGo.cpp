/*
 * Flies a shot until its first contact and then plays out the impact. Both contact handlers lead
 * to explotar, which sets `active`; from then on further contacts are ignored while the entity
 * waits for its removal. start fetches the components that the later steps use, and each use
 * checks for null, so a shot without a light or a sound still works. The collision handler also
 * passes the hit on to the hero or to a breakable block.
 */
#include "enemies/goShootGo.h"

#include "camera/cameraShake.h"
#include "enemies/projectile.h"
#include "level/rompibleLogic.h"
#include "level/setPieceHelpers.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera_noise.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "player/PlayerMovement.h"

namespace quimby {

QUIMBY_COMPONENT(goShootGo, t) {
    QUIMBY_FIELDS(t, fuerza, Automatico, partDisparo, luz, renderer, clips);
    QUIMBY_FIELDS(t, shakeDuration).range(0.f, 60.f);
    QUIMBY_FIELDS(t, shakeIntensity).range(0.f, 100.f);
    QUIMBY_FIELDS(t, audio, anim, rb, particulas, collider, player, noise, active, lanzado);
    QUIMBY_OPS(t, explotar);
}

void goShootGo::start() {
    audio = getComponent<platform::AudioSource>();
    anim = getComponent<platform::Animator>();
    rb = getComponent<platform::Rigidbody2D>();
    particulas = getComponent<platform::ParticleSystem>();
    collider = getComponent<platform::CircleCollider>();
    player = world().findFirst<PlayerMovement>();
    active = false;
    if (partDisparo) partDisparo->stop();
    noise = setpieces::followCameraNoise(world());
    projectile::playClip(audio.get(), clips, 0);
}

void goShootGo::update() {
    projectile::throwStep(*this, player, Automatico, lanzado, fuerza, rb.get());
    // Keeps an impact effect that plays by itself quiet until the hit; explotar sets `active`, so
    // its own play is not stopped here.
    if (!active && partDisparo && partDisparo->isPlaying()) partDisparo->stop();
}

void goShootGo::onCollisionEnter(const platform::Collision& collision) {
    // Checked here as well as in explotar, because the lines after it would otherwise let a spent
    // shot kill the hero or hit a block.
    if (active) return;
    const bool hero = collision.other && collision.other->entity().compareTag("Player");
    explotar();
    if (hero && player) player->Muerte();
    // The block is looked up from the entity that was hit and is told the shot's tag, so the block
    // decides what that kind of shot does to it. Anything that is not part of a block gives null
    // and is skipped.
    if (collision.otherEntity)
        if (rompibleLogic* block = rompibleLogic::ofPiece(*collision.otherEntity))
            block->shotOnPiece(entity().tag());
}

void goShootGo::onTriggerEnter(platform::Collider& other) {
    if (active) return;
    // Areas with other tags let the shot pass through. A burst in an area neither kills the hero
    // nor reaches a block, as that is left to collisions.
    if (other.entity().compareTag("electrico") || other.entity().compareTag("Death")) explotar();
}

void goShootGo::explotar() {
    if (active) return;
    if (anim) anim->setTrigger(kExplota);
    if (collider) collider->setEnabled(false);
    // Run on the camera's noise so that the shake ends even when the shot is gone first.
    if (noise)
        noise->startSequence(cameraShake(noise, shakeIntensity, kShakeFrequency, shakeDuration));
    if (particulas) particulas->stop();
    if (luz) luz->setEnabled(false);
    if (partDisparo) partDisparo->play();
    projectile::playClip(audio.get(), clips, 1);
    if (rb) {
        // Freezing and zeroing the velocity keep the impact effect at the point of contact.
        rb->setFreezePosition(true);
        rb->setVelocity({0, 0});
    }
    if (renderer) renderer->setEnabled(false);
    // The removal is delayed by a second so that the particles and clip started above can finish;
    // the sprite is hidden meanwhile.
    world().destroy(&entity(), kVanishDelay);
    active = true;
}

}  // namespace quimby
