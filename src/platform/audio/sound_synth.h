#pragma once
// Renders a sound definition into a mono clip at 44100 Hz. The same definition always gives
// the same samples (noise comes from the definition's seed).
#include <cstddef>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_definition.h"

namespace platform {

AudioClip renderSound(const SoundDefinition& sound, std::string name = {});

// The samples renderSound gives, without rendering them (a falling pitch that passes
// min_frequency ends the sound early).
std::size_t soundLength(const SoundDefinition& sound);

}  // namespace platform
