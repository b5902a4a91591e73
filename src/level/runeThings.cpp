/*
 * Reveals a hidden statue on the hero's first entry. awake hides it and finds the components, and
 * onTriggerEnter shows it and sets triggered, which makes later entries return early.
 */
#include "level/runeThings.h"

#include "level/setPieceHelpers.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"

namespace quimby {

QUIMBY_COMPONENT(runeThings, t) {
    QUIMBY_FIELDS(t, Estatua, anim, audio, triggered);
}

void runeThings::awake() {
    if (Estatua) Estatua->setActive(false);
    audio = getComponent<platform::AudioSource>();
    anim = getComponent<platform::Animator>();
}

void runeThings::onTriggerEnter(platform::Collider& other) {
    if (triggered || !setpieces::isHero(other)) return;
    if (Estatua) Estatua->setActive(true);
    triggered = true;
    if (audio) audio->play();
    // A lasting flag: nothing here clears it again.
    if (anim) anim->setBool(kGlowFlag, true);
}

}  // namespace quimby
