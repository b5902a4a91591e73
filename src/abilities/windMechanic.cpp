/*
 * Pushes the hero with wind while he flies inside a trigger area. Entering finds his
 * PlayerMovement and raises its windEffect flag; each stay then checks that he is flying and still
 * flagged before blow changes his body's motion. suenaAudio is shared by the stay and exit
 * handlers, so the sound starts once per flight instead of at every step.
 */
#include "abilities/windMechanic.h"

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "player/PlayerMovement.h"

namespace quimby {

QUIMBY_COMPONENT(windMechanic, t) {
    QUIMBY_FIELDS(t, fuerza, movArr, movAba, movIzq, movDer, player, audio, suenaAudio);
    QUIMBY_OPS(t, audioRetardo);
}

void windMechanic::start() {
    audio = getComponent<platform::AudioSource>();
}

void windMechanic::audioRetardo() {
    suenaAudio = false;
}

void windMechanic::onTriggerEnter(platform::Collider& other) {
    if (!other.entity().compareTag("Player")) return;
    player = other.entity().getComponent<PlayerMovement>();
    // The tagged collider may sit on an entity without PlayerMovement, so the first one in the
    // world serves as fallback.
    if (!player) player = world().findFirst<PlayerMovement>();
    if (player) player->windEffect = true;
}

// Stays come once per physics step, so the push is a physics-step one.
void windMechanic::onTriggerStay(platform::Collider& other) {
    if (!other.entity().compareTag("Player") || !player) return;
    PlayerMovement& hero = *player;
    if (!hero.isFlying) {
        // On foot the flag is rearmed, so the next take-off inside the zone plays the sound again.
        suenaAudio = false;
        return;
    }
    if (!hero.windEffect) return;
    blow(hero);
    if (!suenaAudio) {
        if (audio) audio->play();
        suenaAudio = true;
    }
}

void windMechanic::blow(PlayerMovement& hero) {
    platform::Rigidbody2D* body = hero.rb.get();
    if (!body) return;
    if (movArr) {
        body->velocity = {body->velocity.x, fuerza};
    } else if (movAba) {
        body->velocity = {body->velocity.x, -fuerza};
    } else if (movIzq || movDer) {
        // movIzq wins when both sideways flags are set: with fuerza 10 the force is -10.
        body->addForce({movIzq ? -fuerza : fuerza, 0});
        body->velocity = {0, hero.velocidadCaida};
    }
}

void windMechanic::onTriggerExit(platform::Collider& other) {
    if (!other.entity().compareTag("Player") || !player) return;
    if (!player->isFlying) {
        player->windEffect = false;
        suenaAudio = false;
    } else {
        // He flies on with the wind's hold on his fall gone until he leaves a zone on foot.
        suenaAudio = true;
    }
}

}  // namespace quimby
