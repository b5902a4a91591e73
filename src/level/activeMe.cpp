/*
 * Holds its animator at speed 0 until activeMeAction sets it to 1, either from the trigger or from
 * a direct call. An entry by the hero also swaps cameras or switches an entity off, according to
 * the fields set. There is no latch, so these steps run again at each entry.
 */
#include "level/activeMe.h"

#include "camera/cameraShake.h"
#include "level/setPieceHelpers.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/camera_noise.h"
#include "platform/render/light.h"

namespace quimby {

QUIMBY_COMPONENT(activeMe, t) {
    QUIMBY_FIELDS(t, reversible, animar, sonar, triggerea, luzGlobal, parametroLuz, camaraVieja,
                  camaraNueva, camaraTrigger, desactivable, destruyeObjeto);
    QUIMBY_FIELDS(t, shakeDuration).range(0.f, 60.f);
    QUIMBY_FIELDS(t, shakeIntensity).range(0.f, 100.f);
    QUIMBY_FIELDS(t, audio, anim, noise);
    QUIMBY_OPS(t, activeMeAction, cambiaCamara, playSonido, cambiarLuz, destruyeObjetoAction,
               playMeneo);
}

void activeMe::start() {
    audio = getComponent<platform::AudioSource>();
    anim = getComponent<platform::Animator>();
    // Speed 0 freezes the animation where it begins while the animator itself stays enabled.
    if (anim && !reversible) anim->setSpeed(0);
    // The starting state is forced only when both cameras are given; a lone one keeps the state it
    // had.
    if (camaraVieja && camaraNueva) {
        camaraNueva->setActive(false);
        camaraVieja->setActive(true);
    }
    noise = setpieces::followCameraNoise(world());
}

void activeMe::onTriggerEnter(platform::Collider& other) {
    if (!setpieces::isHero(other)) return;
    if (triggerea) activeMeAction();
    if (camaraTrigger) cambiaCamara();
    if (desactivable) desactivable->setActive(false);
}

void activeMe::activeMeAction() {
    if (anim && animar && !reversible) anim->setSpeed(1);
}

void activeMe::cambiaCamara() {
    // The new camera goes on before the old one goes off, so there is no moment with neither
    // active.
    if (camaraNueva) camaraNueva->setActive(true);
    if (camaraVieja) camaraVieja->setActive(false);
}

void activeMe::playSonido() {
    if (sonar && audio) audio->play();
}

void activeMe::cambiarLuz() {
    if (luzGlobal) luzGlobal->intensity = parametroLuz;
}

void activeMe::destruyeObjetoAction() {
    if (destruyeObjeto) world().destroy(destruyeObjeto.get());
}

void activeMe::playMeneo() {
    // The shake runs as a sequence of this component, unlike spella::shake, which starts it on the
    // noise.
    if (noise) startSequence(cameraShake(noise, shakeIntensity, kShakeFrequency, shakeDuration));
}

}  // namespace quimby
