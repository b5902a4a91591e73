#pragma once
// The sound card through SDL2: SDL's audio thread pulls float stereo from the mixer under
// the device lock, and the mixer takes that lock for every call from the game.
#include <SDL2/SDL_audio.h>

#include <memory>
#include <string>

#include "platform/audio/audio_device.h"

namespace platform {

class SdlAudioDevice final : public AudioDevice, private MixerLock {
  public:
    // nullptr, with the reason in `error`, when SDL audio is not available.
    static std::unique_ptr<SdlAudioDevice> open(Mixer& mixer, std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isHeadless() const override { return false; }
    std::string name() const override { return driver_; }
    void update(double) override {}  // the device's thread keeps the time

  private:
    SdlAudioDevice(Mixer& mixer, bool ownsSubsystem)
        : mixer_(mixer), ownsSubsystem_(ownsSubsystem) {}
    static void callback(void* self, Uint8* stream, int bytes);
    void lock() override { SDL_LockAudioDevice(device_); }
    void unlock() override { SDL_UnlockAudioDevice(device_); }

    Mixer& mixer_;
    bool ownsSubsystem_;
    SDL_AudioDeviceID device_ = 0;
    std::string driver_;
};

}  // namespace platform
