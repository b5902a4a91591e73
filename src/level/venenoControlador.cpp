/*
 * Runs the witch's scene in two stages: the hero's entry triggers her animation and shows avion,
 * and a delayed DaleVeneno triggers the poison and the fire. The sound methods are registered as
 * operations for calls from outside, and they share playClip.
 */
#include "level/venenoControlador.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

namespace quimby {

QUIMBY_COMPONENT(venenoControlador, t) {
    QUIMBY_FIELDS(t, animSpella, animVeneno, animFuego, avion, audio, clips, particulas,
                  particulasVeneno);
    QUIMBY_OPS(t, DaleVeneno, sonidoVuelaBruja, sonidoConjuroBruja);
}

void venenoControlador::start() {
    // A source or particle system set in the content is kept; the entity's own component only
    // fills a gap.
    if (!audio) audio = getComponent<platform::AudioSource>();
    if (!particulasVeneno) particulasVeneno = getComponent<platform::ParticleSystem>();
    if (particulasVeneno) particulasVeneno->stop();
    if (avion) avion->setActive(false);
}

void venenoControlador::onTriggerEnter(platform::Collider& other) {
    if (!other.entity().compareTag("Player")) return;
    // Every time the hero comes in: the set piece is scenery, not a one-shot.
    if (animSpella) animSpella->setTrigger("ve");
    // Each entry schedules its own call: entries at 0 s and 1 s set the poison off at 1.5 s and
    // 2.5 s.
    invoke(kPoisonDelay, [this] { DaleVeneno(); });
    if (avion) avion->setActive(true);
}

void venenoControlador::DaleVeneno() {
    if (animVeneno) animVeneno->setTrigger("ve");
    if (animFuego) animFuego->setTrigger("ve");
}

void venenoControlador::playClip(std::size_t index) {
    if (audio && index < clips.size() && clips[index]) audio->playOneShot(clips[index]);
}

void venenoControlador::sonidoVuelaBruja() {
    playClip(0);
}

void venenoControlador::sonidoConjuroBruja() {
    playClip(1);
    // The spell's particles start here, together with its sound.
    if (particulas) particulas->play();
}

}  // namespace quimby
