#pragma once
// One clip being played: a position in samples moving by a step per output frame (the pitch;
// negative steps play backwards). Shared by the mixer's main clips and one-shots.
#include <cstddef>

#include "platform/audio/audio_clip.h"

namespace platform {

struct Voice {
    ClipPtr clip;
    double position = 0;  // in the clip's samples
    float gain = 1;       // one-shot volume scale; 1 for a source's own clip
    // Its clip is still being made: silent and still until the clip is ready, then it starts
    // from the beginning (or from `startAt` seconds, a seek made while it waited).
    bool waiting = false;
    double startAt = -1;

    // A voice for a clip from its start, waiting when the clip is not ready yet.
    static Voice starting(ClipPtr clip, float gain, double step);

    // Where playback starts: the first sample, or the last when playing backwards.
    void rewind(double step);

    // False while it waits; starts it (true) once its clip is ready: one atomic load.
    bool started(double step);

    // Adds `frames` output samples times `gain` into `out`; false when the clip ended (not
    // looping) and the voice is done. A step of 0 holds the voice silent where it is.
    bool mix(float* out, std::size_t frames, double step, bool loop, float gainScale);

    // Moves the position as mix() would, without producing sound (headless devices).
    bool advance(std::size_t frames, double step, bool loop);
};

}  // namespace platform
