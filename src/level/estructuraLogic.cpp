/*
 * Each frame update recounts the whole crystals by reading their roto flags, and at zero it turns
 * off both smoke colliders and stops the particles. The crystals send no message of their own.
 * desaparece is a separate path that plays the vanishing and schedules the removal whatever the
 * count is.
 */
#include "level/estructuraLogic.h"

#include "level/cristalProtector.h"
#include "level/setPieceHelpers.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_system.h"

namespace quimby {

namespace {
constexpr std::size_t kClipHook = 0;
constexpr std::size_t kClipVanish = 1;
}  // namespace

QUIMBY_COMPONENT(estructuraLogic, t) {
    QUIMBY_FIELDS(t, cristales, triggerHumo, colliderHumo, particulasHumo, clip, cristalesOculto,
                  numeroCristales, destruido, audio, anim);
    QUIMBY_OPS(t, desaparece, daleSonido);
}

void estructuraLogic::start() {
    audio = getComponent<platform::AudioSource>();
    anim = getComponent<platform::Animator>();
}

void estructuraLogic::update() {
    // A crystal already removed from the scene counts as broken.
    cristalesOculto = 0;
    // Of three crystals, one broken and one already removed, the count is 1 and the smoke stays.
    for (const platform::Ref<cristalProtector>& cristal : cristales)
        if (cristal && !cristal->roto) ++cristalesOculto;
    numeroCristales = cristalesOculto;
    // destruido keeps the count of zero, which lasts from then on, from dropping the smoke again
    // each frame.
    if (numeroCristales != 0 || destruido) return;
    destruido = true;
    numeroCristales = 0;
    if (triggerHumo) triggerHumo->setEnabled(false);
    if (colliderHumo) colliderHumo->setEnabled(false);
    if (particulasHumo) particulasHumo->stop();
}

void estructuraLogic::desaparece() {
    setpieces::playClip(audio.get(), clip, kClipVanish);
    if (anim) anim->play(kVanishState);
    world().destroy(&entity(), kRemoveDelay);
}

void estructuraLogic::daleSonido() {
    setpieces::playClip(audio.get(), clip, kClipHook);
}

}  // namespace quimby
