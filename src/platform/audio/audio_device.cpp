#include "platform/audio/audio_device.h"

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

}  // namespace platform
