#pragma once
// Renders a tune into one clip: every note is synthesized with its instrument at the note's
// pitch and mixed in place. The clip's loop start is the song's loop point, and the tails of
// the last notes ring on into the loop start so the loop is seamless.
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/music_definition.h"

namespace platform {

AudioClip renderMusic(const MusicDefinition& music, std::string name = {});

}  // namespace platform
