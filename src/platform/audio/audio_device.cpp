/*
 * Opens the sound output for a mixer, falling back to a silent device when SDL fails, and turns
 * elapsed seconds into whole frames that are mixed for a listener.
 */
#include "platform/audio/audio_device.h"

#include <cmath>

#include "platform/audio/sdl_audio_device.h"
#include "platform/core/log.h"

namespace platform {

std::unique_ptr<AudioDevice> openAudioDevice(Mixer& mixer, AudioBackend backend) {
    if (backend == AudioBackend::Sdl) {
        std::string error;
        if (auto device = SdlAudioDevice::open(mixer, error)) return device;
        logLine("Audio: no sound device (" + error + "), playing without sound");
    }
    return std::make_unique<HeadlessAudioDevice>(mixer);
}

void RenderingAudioDevice::update(double realSeconds) {
    // Written as a negated comparison so that NaN is refused along with zero and negative times.
    if (!(realSeconds > 0) || !std::isfinite(realSeconds)) return;
    mixer_.waitForClips();
    // At 44100 Hz, 0.0101 s is 445.41 frames: 445 are mixed now and 0.41 waits for the next call,
    // so rounding does not add up to drift.
    pendingFrames_ += realSeconds * mixer_.sampleRate();
    double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    auto frames = static_cast<std::size_t>(whole);
    if (frames == 0) return;
    buffer_.resize(frames * Mixer::kChannels);
    mixer_.mix(buffer_.data(), frames);
    if (listener_) listener_(buffer_.data(), frames);
}

}  // namespace platform
