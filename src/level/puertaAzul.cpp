/*
 * Counts the living enemies each frame and compares the result with numeroEnemigos. A change shows
 * the changing picture and schedules cambiaCartel(); a count of 0 schedules abrirPuerta() and sets
 * abierto, which ends the counting. The enemies come from one list only, chosen at start.
 */
#include "level/puertaAzul.h"

#include "enemies/muerteEnemigo.h"
#include "level/sierraGiratoria.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/render/sprite_renderer.h"

namespace quimby {

QUIMBY_COMPONENT(puertaAzul, t) {
    QUIMBY_FIELDS(t, spriteCartel, numerosCartel, enemigos, enemigosRocket, audioContador,
                  animPuerta, audio, numeroEnemigos, numEnemigosOculto, sierras, abierto);
    QUIMBY_OPS(t, cambiaCartel, abrirPuerta);
}

void puertaAzul::start() {
    animPuerta = getComponent<platform::Animator>();
    if (animPuerta) animPuerta->setSpeed(0);
    audio = getComponent<platform::AudioSource>();
    // enemigos wins when both lists have entries; enemigosRocket is then not counted.
    sierras = !enemigos.empty();
    // This is the list size, gone entries included: if one of 3 is already gone, the sign starts
    // at 3 and the first update changes the count to 2.
    numeroEnemigos = static_cast<std::int32_t>(sierras ? enemigos.size() : enemigosRocket.size());
    showSign(numeroEnemigos);
}

void puertaAzul::showSign(int index) {
    if (spriteCartel && index >= 0 && static_cast<std::size_t>(index) < numerosCartel.size())
        spriteCartel->sprite = numerosCartel[static_cast<std::size_t>(index)];
}

// An enemy whose entity has gone counts as dead.
void puertaAzul::recount() {
    std::int32_t alive = 0;
    if (sierras) {
        for (const auto& mover : enemigos)
            if (mover && mover->vivo) ++alive;
    } else {
        if (enemigosRocket.empty()) return;
        for (const auto& enemy : enemigosRocket)
            if (enemy && !enemy->muerto) ++alive;
    }
    numEnemigosOculto = alive;
}

void puertaAzul::update() {
    if (abierto) return;
    recount();
    if (numEnemigosOculto != numeroEnemigos) {
        numeroEnemigos = numEnemigosOculto;
        showSign(kChangingPicture);
        if (audioContador) audioContador->play();
        invoke(kSignDelay, [this] { cambiaCartel(); });
    }
    if (numeroEnemigos <= 0) {
        numeroEnemigos = 0;
        invoke(kOpenDelay, [this] { abrirPuerta(); });
        abierto = true;
    }
}

void puertaAzul::cambiaCartel() {
    // Reads the count when the delay ends: if it went from 3 to 2 and then to 1 within a second,
    // both calls show 1.
    showSign(numeroEnemigos);
    if (audioContador) audioContador->play();
}

void puertaAzul::abrirPuerta() {
    if (animPuerta) animPuerta->setSpeed(1);
    if (audio) audio->play();
}

}  // namespace quimby
