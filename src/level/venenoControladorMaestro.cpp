/*
 * Exposes two sounds as operations and picks each clip by its place in the list. start looks for
 * an audio source only when the content set none.
 */
#include "level/venenoControladorMaestro.h"

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(venenoControladorMaestro, t) {
    QUIMBY_FIELDS(t, audio, clips);
    QUIMBY_OPS(t, sonidoVuelaBruja, sonidoConjuroBruja);
}

void venenoControladorMaestro::start() {
    if (!audio) audio = getComponent<platform::AudioSource>();
}

void venenoControladorMaestro::playClip(std::size_t index) {
    // A missing source, a short list or an empty slot gives silence.
    if (audio && index < clips.size() && clips[index]) audio->playOneShot(clips[index]);
}

void venenoControladorMaestro::sonidoVuelaBruja() {
    playClip(0);
}

void venenoControladorMaestro::sonidoConjuroBruja() {
    playClip(1);
}

}  // namespace quimby
