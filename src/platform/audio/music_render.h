#pragma once
// Renders a tune into one clip: every note is synthesized with its instrument at the note's
// pitch and mixed in place. The clip loops over the part of the song after its loop point, and
// the tails of its last notes ring on into its start so the loop is seamless. The intro's notes
// still ringing at the loop point are heard on the first pass only: the clip plays the loop's
// first moments twice, the first time with those tails, and its loop start is just after them.
#include <cstddef>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/music_definition.h"

namespace platform {

AudioClip renderMusic(const MusicDefinition& music, std::string name = {});

// The clip's samples and loop start, known without rendering it (the loop start is later than
// the song's loop point by however long the intro rings past it).
std::size_t musicLength(const MusicDefinition& music);
std::size_t musicLoopStart(const MusicDefinition& music);

}  // namespace platform
