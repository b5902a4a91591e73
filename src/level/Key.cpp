/*
 * The first touch by an entity tagged "Player" starts the effects, hides the key, sets abrir and
 * schedules the entity's destruction. Until that happens the entity stays in the world, so other
 * components can still read abrir.
 */
#include "level/Key.h"

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace quimby {

QUIMBY_COMPONENT(Key, t) {
    QUIMBY_FIELDS(t, sonido, coll, sprite, particulas, abrir);
}

void Key::start() {
    particulas = getComponent<platform::ParticleSystem>();
    if (particulas) particulas->stop();
    sonido = getComponent<platform::AudioSource>();
    coll = getComponent<platform::BoxCollider>();
    sprite = getComponent<platform::SpriteRenderer>();
    abrir = false;
}

void Key::onTriggerEnter(platform::Collider& other) {
    // Its collider goes off at once, but two bodies may enter in one physics step.
    if (abrir || !other.entity().compareTag("Player")) return;
    if (particulas) particulas->play();
    if (sonido) sonido->play();
    // Only the collider and the sprite are switched off; disabling the whole entity would take the
    // particles and the sound with it.
    if (coll) coll->setEnabled(false);
    if (sprite) sprite->setEnabled(false);
    abrir = true;
    world().destroy(&entity(), kLinger);
}

}  // namespace quimby
