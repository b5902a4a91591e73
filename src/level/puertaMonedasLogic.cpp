/*
 * Holds the door's animator at speed 0 from start and checks the coins each frame until all are
 * taken, then sets the speed to 1, plays the sound and stops checking.
 */
#include "level/puertaMonedasLogic.h"

#include <algorithm>

#include "level/monedaLogic.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(puertaMonedasLogic, t) {
    QUIMBY_FIELDS(t, monedas, activado, anim, audio);
}

void puertaMonedasLogic::start() {
    anim = getComponent<platform::Animator>();
    if (anim) anim->setSpeed(0);
    audio = getComponent<platform::AudioSource>();
}

void puertaMonedasLogic::update() {
    if (activado) return;
    // A coin already gone was taken: coins go only a second after their taking.
    const bool allTaken = std::all_of(monedas.begin(), monedas.end(),
                                      [](const auto& coin) { return !coin || coin->pillado; });
    // An empty list passes the test, so a door without coins opens on its first update.
    if (!allTaken) return;
    activado = true;
    if (anim) anim->setSpeed(1);
    if (audio) audio->play();
}

}  // namespace quimby
