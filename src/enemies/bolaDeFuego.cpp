/*
 * Runs a fireball's leap cycle as a chain of timed calls. Entering lava splashes and schedules
 * cambiaGravedad, which freezes the body and schedules corrutinea, which releases it with an
 * upward impulse and schedules puedoSaltar. canJump stays false along the whole chain, so a second
 * entry cannot start another one.
 */
#include "enemies/bolaDeFuego.h"

#include "enemies/projectile.h"
#include "platform/audio/audio_source.h"
#include "platform/core/content.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace quimby {

QUIMBY_COMPONENT(bolaDeFuego, t) {
    QUIMBY_FIELDS(t, jumpForce);
    QUIMBY_FIELDS(t, cooldown).range(0.f, 600.f);
    QUIMBY_FIELDS(t, rb, particulillas, clips, canJump, renderer, audio);
    QUIMBY_OPS(t, cambiaGravedad, corrutinea, puedoSaltar);
}

void bolaDeFuego::start() {
    renderer = getComponent<platform::SpriteRenderer>();
    if (!renderer) renderer = entity().getComponentInChildren<platform::SpriteRenderer>();
    audio = getComponent<platform::AudioSource>();
}

void bolaDeFuego::update() {
    // Zero vertical speed counts as not rising, so the sprite is also flipped while the ball
    // rests.
    if (renderer && rb) renderer->flipY = !(rb->velocity.y > 0);
}

bool bolaDeFuego::isLava(platform::Collider& other) {
    if (!other.entity().compareTag(kLavaTag)) return false;
    const auto& layers = world().content().layerNames();
    const int layer = other.entity().layer();
    // A layer index outside the name table counts as lava; testing the range first keeps the
    // lookup in bounds.
    return layer < 0 || layer >= static_cast<int>(layers.size()) || layers[layer] != kIgnoredLayer;
}

void bolaDeFuego::splash(std::size_t clip) {
    if (particulillas) particulillas->play();
    projectile::playClip(audio.get(), clips, clip);
}

void bolaDeFuego::onTriggerEnter(platform::Collider& other) {
    if (!canJump || !isLava(other)) return;
    invoke(kSinkTime, [this] { cambiaGravedad(); });
    // With the default cooldown it is set again 0.1 + 1 + 0.5 = 1.6 seconds later.
    canJump = false;
    splash(0);
}

void bolaDeFuego::onTriggerExit(platform::Collider& other) {
    if (other.entity().compareTag(kLavaTag)) splash(1);
}

void bolaDeFuego::cambiaGravedad() {
    if (rb) {
        rb->setVelocity({0, 0});
        rb->setFreezeAll(true);
    }
    invoke(cooldown, [this] { corrutinea(); });
}

void bolaDeFuego::corrutinea() {
    if (rb) {
        // Undoes the full freeze for position only, so the ball can move but still not spin.
        rb->setFreezePosition(false);
        rb->freezeRotation = true;
        rb->velocity.y = 0;
        rb->addImpulse({0, jumpForce});
    }
    invoke(kRearmTime, [this] { puedoSaltar(); });
}

void bolaDeFuego::puedoSaltar() {
    canJump = true;
}

}  // namespace quimby
