#pragma once
// Where the mixer's output goes. The SDL device plays it on the sound card from its own
// thread; the headless device plays nothing but moves the mixer on by the time it is told,
// so tests and headless runs see the same sources playing, at the same places. A sound card
// starts a tune whenever the clip worker has made it; the headless devices wait for it at the
// next frame instead, so that a headless run repeats exactly (the worker still makes it, often
// before the frame ends).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    void update(double realSeconds) override {
        mixer_.waitForClips();
        mixer_.advance(realSeconds);
    }

  private:
    Mixer& mixer_;
};

// Headless as well, but it mixes the time it is told instead of skipping it and hands the
// sound to a listener: a test can hear what a headless run would have played.
class RenderingAudioDevice final : public AudioDevice {
  public:
    // Interleaved stereo, `frames` frames per call.
    using Listener = std::function<void(const float* stereo, std::size_t frames)>;
    RenderingAudioDevice(Mixer& mixer, Listener listener)
        : mixer_(mixer), listener_(std::move(listener)) {}
    bool isHeadless() const override { return true; }
    std::string name() const override { return "rendering"; }
    void update(double realSeconds) override;

  private:
    Mixer& mixer_;
    Listener listener_;
    double pendingFrames_ = 0;  // fraction of a frame not yet mixed
    std::vector<float> buffer_;
};

enum class AudioBackend { Sdl, Headless };

// Opens the device for the mixer, which must outlive it. When SDL audio cannot start (no
// sound card, no driver), logs one line and returns a headless device: sound never stops
// the game.
std::unique_ptr<AudioDevice> openAudioDevice(Mixer& mixer, AudioBackend backend);

}  // namespace platform
