/*
 * Moves its entity to the right every frame at velocidadActual, which the trigger callbacks
 * choose: entering or staying sets velocidad, leaving picks velocidadCerca or velocidadLejos. Once
 * the stopping test sets meta, the movement and all three callbacks are skipped, so the speed
 * stays 0. The hero's entry can also change the music.
 */
#include "level/megaDarkMueve.h"

#include "core/gameMANAGEMENT.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace quimby {

QUIMBY_COMPONENT(megaDarkMueve, t) {
    QUIMBY_FIELDS(t, velocidad, velocidadLejos, velocidadCerca, velocidadActual, frena,
                  posicionFrenada, meta, mundo4, meActive, gameManagement);
}

void megaDarkMueve::start() {
    velocidadActual = velocidad;
}

void megaDarkMueve::update() {
    if (!meta) {
        const float dt = static_cast<float>(world().time().deltaTime());
        platform::Entity& self = entity();
        self.setPosition(self.position() + platform::Vec2{velocidadActual * dt, 0});
    }
    const platform::Vec2 local = entity().localPosition();
    // Either coordinate reaching posicionFrenada is enough, and the test follows the move, so the
    // wall can stop up to one frame's travel past it.
    if (frena && (local.y >= posicionFrenada || local.x >= posicionFrenada)) {
        meta = true;
        velocidadActual = 0;
    }
}

void megaDarkMueve::switchMusic() {
    // Set before the lookups, so the switch is tried only once even when no manager or clip is
    // found.
    meActive = true;
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    if (!gameManagement || !gameManagement->audioGame) return;
    if (static_cast<std::size_t>(kMusicClip) >= gameManagement->audioChoose.size()) return;
    platform::AudioSource& music = *gameManagement->audioGame;
    music.clip = gameManagement->audioChoose[kMusicClip];
    music.play();
}

void megaDarkMueve::onTriggerEnter(platform::Collider& other) {
    if (meta || !other.entity().compareTag("Player")) return;
    velocidadActual = velocidad;
    if (mundo4 && !meActive) switchMusic();
}

void megaDarkMueve::onTriggerStay(platform::Collider& other) {
    if (meta || !other.entity().compareTag("Player")) return;
    velocidadActual = velocidad;
}

void megaDarkMueve::onTriggerExit(platform::Collider& other) {
    if (meta || !other.entity().compareTag("Player")) return;
    const platform::Collider* own = getComponent<platform::Collider>();
    const float ownLeft = own ? own->bounds().min().x : entity().position().x;
    // Left edges are compared: with the wall's at 10, a hero leaving at 9 gives 3 by default, one
    // leaving at 30 gives 8.
    velocidadActual = other.bounds().min().x < ownLeft ? velocidadCerca : velocidadLejos;
}

}  // namespace quimby
