#include "platform/audio/sdl_audio_device.h"

#include <SDL2/SDL.h>

namespace platform {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(Mixer& mixer, std::string& error) {
    bool ownsSubsystem = false;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        ownsSubsystem = true;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer, ownsSubsystem));
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = 1024;  // about 23 ms: short enough for a jump sound to feel immediate
    want.callback = &SdlAudioDevice::callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the card wants, the mixer stays simple.
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->device_ == 0) {
        error = SDL_GetError();
        return nullptr;  // the destructor gives the subsystem back
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    device->driver_ = std::string("sdl:") + (driver ? driver : "?");
    mixer.setLock(device.get());
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for the callback to finish
        mixer_.setLock(nullptr);
    }
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    std::size_t frames = static_cast<std::size_t>(bytes) / (sizeof(float) * Mixer::kChannels);
    device->mixer_.mixFromDevice(reinterpret_cast<float*>(stream), frames);
}

}  // namespace platform
