/*
 * One touch starts one sequence, which waits, triggers the crumbling and then awaits a second
 * sequence that brings the block back. activado is set at the touch and cleared near the end, so
 * two cycles never overlap.
 */
#include "level/bloqueRompible.h"

#include "level/trapAnimation.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

namespace quimby {

QUIMBY_COMPONENT(bloqueRompible, t) {
    QUIMBY_FIELDS(t, particulas, particulaspetan, apoyo, romper, volver);
    QUIMBY_FIELDS(t, delay).range(0.f, 3600.f);
    QUIMBY_FIELDS(t, tardoEnRegresar).range(0, 3600);
    QUIMBY_FIELDS(t, anim, audio, activado);
    QUIMBY_OPS(t, particulillas, particulillasRomper);
}

void bloqueRompible::start() {
    anim = getComponent<platform::Animator>();
    audio = getComponent<platform::AudioSource>();
}

void bloqueRompible::playClip(const platform::ClipPtr& clip) {
    // An empty clip is simply silent, which makes each of the three sounds optional.
    if (audio && clip) audio->playOneShot(clip);
}

void bloqueRompible::onTriggerEnter(platform::Collider& other) {
    if (activado || !other.entity().compareTag("Player")) return;
    // Set before the sequence starts, so a second contact in the same physics step is already
    // turned away.
    activado = true;
    if (anim) anim->setTrigger(trapAnimation::crumble::kPlayer);
    playClip(apoyo);
    startSequence(AccionConRetraso());
}

platform::Sequence bloqueRompible::AccionConRetraso() {
    co_await platform::wait(delay);
    if (anim) anim->setTrigger(trapAnimation::crumble::kExploto);
    // Awaited as part of the same cycle, so the waits add up: with the defaults the block crumbles
    // at 2 s and returns at 4 s.
    co_await reaparece();
}

platform::Sequence bloqueRompible::reaparece() {
    co_await platform::wait(tardoEnRegresar);
    // From here a new entry can start the next cycle, even while the return animation is still
    // playing.
    activado = false;
    playClip(volver);
    if (anim) anim->setTrigger(trapAnimation::crumble::kVuelve);
}

void bloqueRompible::particulillas() {
    if (particulas) particulas->play();
}

void bloqueRompible::particulillasRomper() {
    if (particulaspetan) particulaspetan->play();
    playClip(romper);
}

}  // namespace quimby
