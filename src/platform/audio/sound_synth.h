#pragma once
// Renders a sound definition into a mono clip at 44100 Hz. The same definition always gives
// the same samples (noise comes from the definition's seed).
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_definition.h"

namespace platform {

AudioClip renderSound(const SoundDefinition& sound, std::string name = {});

}  // namespace platform
