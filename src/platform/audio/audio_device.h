#pragma once
// Where the mixer's output goes. The SDL device plays it on the sound card from its own
// thread; the headless device plays nothing but moves the mixer on by the time it is told,
// so tests and headless runs see the same sources playing, at the same places.
#include <memory>
#include <string>

#include "platform/audio/mixer.h"

namespace platform {

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual bool isHeadless() const = 0;
    virtual std::string name() const = 0;
    // Once a frame with the real (unscaled) time that passed.
    virtual void update(double realSeconds) = 0;
};

class HeadlessAudioDevice final : public AudioDevice {
  public:
    explicit HeadlessAudioDevice(Mixer& mixer) : mixer_(mixer) {}
    bool isHeadless() const override { return true; }
    std::string name() const override { return "headless"; }
    void update(double realSeconds) override { mixer_.advance(realSeconds); }

  private:
    Mixer& mixer_;
};

enum class AudioBackend { Sdl, Headless };

// Opens the device for the mixer, which must outlive it. When SDL audio cannot start (no
// sound card, no driver), logs one line and returns a headless device: sound never stops
// the game.
std::unique_ptr<AudioDevice> openAudioDevice(Mixer& mixer, AudioBackend backend);

}  // namespace platform
