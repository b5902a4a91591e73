/*
 * Passes an entity's sound fields and commands on to a mixer source that exists only while the
 * component is enabled. Each playback call goes through sync() first, so the mixer acts on the
 * current fields, and without a sound system the call does nothing.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace platform {

QUIMBY_COMPONENT(AudioSource, t) {
    QUIMBY_FIELDS(t, clip, volume, pitch, loop, playOnAwake);
    QUIMBY_OPS(t, play, stop);
}

void AudioSource::onEnable() {
    system_ = world().system<AudioSystem>();
    if (!system_) return;
    id_ = system_->attach(*this);
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    if (system_) system_->detach(*this, id_);
    // Cleared so that later calls end in sync() instead of reaching the mixer with a destroyed
    // source.
    system_ = nullptr;
    id_ = {};
}

bool AudioSource::sync() {
    if (!system_) return false;
    Mixer& m = system_->mixer();
    // Handed over only when it differs, because sync() runs every frame and another clip stops the
    // one playing.
    if (m.clip(id_) != clip) m.setClip(id_, clip);
    m.setVolume(id_, volume);
    m.setPitch(id_, pitch);
    m.setLoop(id_, loop);
    return true;
}

void AudioSource::play() {
    if (sync()) system_->mixer().play(id_);
}

void AudioSource::stop() {
    if (sync()) system_->mixer().stop(id_);
}

void AudioSource::playOneShot(const ClipPtr& oneShot, float volumeScale) {
    if (sync()) system_->mixer().playOneShot(id_, oneShot, volumeScale);
}

bool AudioSource::isPlaying() {
    return sync() && system_->mixer().isPlaying(id_);
}

double AudioSource::time() {
    return sync() ? system_->mixer().position(id_) : 0.0;
}

void AudioSource::setTime(double seconds) {
    if (sync()) system_->mixer().setPosition(id_, seconds);
}

}  // namespace platform
