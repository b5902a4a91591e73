/*
 * Polls the key every frame and, on first seeing it taken, sets the locks' animation flags and
 * schedules AbrirCerraduras, which ends the barrier.
 */
#include "level/Locker.h"

#include "level/Key.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace quimby {

QUIMBY_COMPONENT(Locker, t) {
    QUIMBY_FIELDS(t, cerradura, key, explosion, explosionReproducida);
    QUIMBY_OPS(t, AbrirCerraduras);
}

void Locker::start() {
    if (!explosion) explosion = getComponent<platform::AudioSource>();
}

void Locker::update() {
    // A key already gone (destroyed before it was seen taken) opens nothing.
    if (!key || !key->abrir || explosionReproducida) return;
    // Without this latch each later frame would schedule another opening, because abrir stays
    // true.
    explosionReproducida = true;
    invoke(kLocksOpen, [this] { AbrirCerraduras(); });
    for (auto& lock : cerradura)
        if (lock) lock->setBool(kAbrir, true);
}

void Locker::AbrirCerraduras() {
    if (explosion) explosion->play();
    // This falls 0.6 + 0.5 = 1.1 s after the opening began.
    world().destroy(&entity(), kBarrierLinger);
}

}  // namespace quimby
