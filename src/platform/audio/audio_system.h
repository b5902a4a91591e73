#pragma once
// The world's sound service: it owns the mixer and the output device, gives every enabled
// AudioSource a mixer source, and keeps the mixer in step with the sources' fields once a
// frame. Sound runs on the real clock: it goes on while the game clock is stopped (pause
// menu, result screen).
#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"
#include "platform/core/world_system.h"

namespace platform {

class AudioSource;

class AudioSystem final : public WorldSystem {
  public:
    explicit AudioSystem(AudioBackend backend = AudioBackend::Headless);

    Mixer& mixer() { return mixer_; }
    const AudioDevice& device() const { return *device_; }
    // Puts another device in place of the one opened (tests listen to a run this way).
    void setDevice(std::unique_ptr<AudioDevice> device);

    // The volume of everything, 0..1 (the sound setting of the options).
    void setMasterVolume(float volume) { mixer_.setMasterVolume(volume); }
    float masterVolume() const { return mixer_.masterVolume(); }

    // The sources enabled now, in the order they were enabled.
    const std::vector<AudioSource*>& sources() const { return sources_; }

    void beginFrame(World& world) override;
    void afterUpdate(World& world) override;

  private:
    friend class AudioSource;
    SourceId attach(AudioSource& source);
    void detach(AudioSource& source, SourceId id);

    Mixer mixer_;  // before the device, which must go first
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
};

}  // namespace platform
