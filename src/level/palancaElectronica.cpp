/*
 * Drives two groups of animators to opposite states when a shot hits. The new states come from one
 * reading of the first group's front animator rather than from a stored flag, so both groups
 * follow the same answer. The lever's picture is toggled separately by swapPicture().
 */
#include "level/palancaElectronica.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"

namespace quimby {

QUIMBY_COMPONENT(palancaElectronica, t) {
    QUIMBY_FIELDS(t, spritesPalanca, spritePersonal, animacionesCero, animacionesUno, audio);
}

void palancaElectronica::playAll(std::vector<platform::Ref<platform::Animator>>& group,
                                 const char* state) {
    for (auto& animator : group)
        if (animator) animator->play(state);
}

void palancaElectronica::start() {
    audio = getComponent<platform::AudioSource>();
    for (auto& animator : animacionesUno)
        if (animator) animator->setTrigger(kUno);
    playAll(animacionesCero, kCero);
}

void palancaElectronica::swapPicture() {
    if (!spritePersonal || spritesPalanca.size() < 2) return;
    // Any picture other than entry 0 is replaced by entry 0.
    spritePersonal->sprite =
        spritePersonal->sprite == spritesPalanca[0] ? spritesPalanca[1] : spritesPalanca[0];
}

void palancaElectronica::onTriggerEnter(platform::Collider& other) {
    if (!other.entity().compareTag("disparo")) return;
    // The first part of the first group tells which way the groups stand.
    const bool atCero = !animacionesCero.empty() && animacionesCero.front() &&
                        animacionesCero.front()->isInState(kCero);
    swapPicture();
    if (audio) audio->play();
    // While the front part is in animCero, the first group goes to animUno and the second to
    // animCero. If that part is gone or in another state, both groups are sent to their starting
    // states.
    playAll(animacionesCero, atCero ? kUno : kCero);
    playAll(animacionesUno, atCero ? kCero : kUno);
}

}  // namespace quimby
