#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/frame_order.h"
#include "platform/core/run_settings.h"
#include "platform/core/world.h"

namespace platform {
namespace {

// Every world the game makes gets sound; headless runs never open a device.
[[maybe_unused]] const bool kInstalled = registerSystemInstaller(
    "audio", frame_order::kAudioSystem, [](World& world, const RunSettings& settings) {
        world.addSystem<AudioSystem>(settings.headless ? AudioBackend::Headless
                                                       : AudioBackend::Sdl);
    });

}  // namespace

AudioSystem::AudioSystem(AudioBackend backend) : device_(openAudioDevice(mixer_, backend)) {}

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) return;
    device_.reset();  // a device thread lets go of the mixer before the next one takes it
    device_ = std::move(device);
}

void AudioSystem::beginFrame(World& world) {
    // The time between the last frame and this one has passed for the sounds too.
    device_->update(world.time().unscaledDeltaTime());
}

void AudioSystem::afterUpdate(World&) {
    for (AudioSource* source : sources_) source->sync();
}

SourceId AudioSystem::attach(AudioSource& source) {
    sources_.push_back(&source);
    return mixer_.createSource();
}

void AudioSystem::detach(AudioSource& source, SourceId id) {
    std::erase(sources_, &source);
    mixer_.destroySource(id);
}

}  // namespace platform
