/*
 * Two opposite flags carry the colour: cambiaColor flips them and plays the sound, and the next
 * update turns one block set on and the other off. The switch therefore shows at that update, not
 * inside the call.
 */
#include "level/bloquesCambiantes.h"

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(bloquesCambiantes, t) {
    QUIMBY_FIELDS(t, bloquesVerdes, bloquesMorados, verde, morado, audio);
    QUIMBY_OPS(t, cambiaColor);
}

void bloquesCambiantes::start() {
    audio = getComponent<platform::AudioSource>();
}

void bloquesCambiantes::update() {
    // With neither colour set both sets stay as they are.
    if (verde) {
        if (bloquesVerdes) bloquesVerdes->setActive(true);
        if (bloquesMorados) bloquesMorados->setActive(false);
    } else if (morado) {
        if (bloquesVerdes) bloquesVerdes->setActive(false);
        if (bloquesMorados) bloquesMorados->setActive(true);
    }
}

void bloquesCambiantes::cambiaColor() {
    // From the defaults (verde true, morado false) the first call gives purple. Two false flags
    // also lead to purple, which ends the state in which update leaves both sets alone.
    if (morado) {
        verde = true;
        morado = false;
    } else {
        morado = true;
        verde = false;
    }
    if (audio) audio->play();
}

}  // namespace quimby
