/*
 * Plays one of two clips through the AudioSource that start takes from its own entity; entra and
 * sale differ only in the index they hand to playClip.
 */
#include "text/transiciones.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_codec.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(transiciones, t) {
    QUIMBY_FIELDS(t, clip);
    QUIMBY_FIELDS(t, audio);
    QUIMBY_OPS(t, entra, sale);
}

void transiciones::start() {
    audio = entity().getComponent<platform::AudioSource>();
}

void transiciones::entra() {
    playClip(kIn);
}

void transiciones::sale() {
    playClip(kOut);
}

void transiciones::playClip(int index) {
    platform::AudioSource* source = audio.get();
    // A list with a single clip is accepted: entra plays it and sale stays silent.
    if (!source || index >= static_cast<int>(clip.size()) || !clip[index]) return;
    source->clip = clip[index];
    source->play();
}

}  // namespace quimby
