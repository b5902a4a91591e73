#pragma once
// Renders a tune into one clip: every note is synthesized with its instrument at the note's
// pitch and mixed in place. The clip's loop start is the song's loop point, and the tails of
// the last notes ring on into the loop start so the loop is seamless.
#include <cstddef>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/music_definition.h"

namespace platform {

AudioClip renderMusic(const MusicDefinition& music, std::string name = {});

// The clip's samples and loop start, known without rendering it.
std::size_t musicLength(const MusicDefinition& music);
std::size_t musicLoopStart(const MusicDefinition& music);

}  // namespace platform
