#include "platform/audio/voice.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Brings a position that left the clip back into the loop region [loopStart, n).
double wrap(double position, double loopStart, double n) {
    double length = n - loopStart;
    if (position >= n) {
        position = loopStart + std::fmod(position - loopStart, length);
    } else if (position < loopStart) {
        position = n - std::fmod(loopStart - position, length);
        if (position >= n) position -= length;
    }
    return position;
}

}  // namespace

void Voice::rewind(double step) {
    position = (step < 0 && clip && !clip->samples.empty())
                   ? static_cast<double>(clip->samples.size() - 1)
                   : 0.0;
}

Voice Voice::starting(ClipPtr clip, float gain, double step) {
    Voice v{std::move(clip), 0, gain};
    v.waiting = !v.clip->ready();
    if (!v.waiting) v.rewind(step);
    return v;
}

bool Voice::started(double step) {
    if (!waiting) return true;
    if (!clip->ready()) return false;
    waiting = false;
    rewind(step);
    if (startAt >= 0 && !clip->samples.empty())
        position =
            std::min(startAt * clip->sampleRate, static_cast<double>(clip->samples.size() - 1));
    return true;
}

bool Voice::mix(float* out, std::size_t frames, double step, bool loop, float gainScale) {
    if (!started(step)) return true;
    if (!clip || clip->samples.empty()) return false;
    if (step == 0) return true;
    const float* data = clip->samples.data();
    const std::size_t n = clip->samples.size();
    const double last = static_cast<double>(n - 1);
    const double end = static_cast<double>(n);
    const bool loops = loop && clip->loopStart < n;
    const double loopStart = loops ? static_cast<double>(clip->loopStart) : 0.0;
    // Past the last sample a loop interpolates towards its loop start, a one-off into silence.
    const float afterLast = loops ? data[clip->loopStart] : 0.0f;
    const float g = gain * gainScale;

    std::size_t i = 0;
    double pos = position;
    while (i < frames) {
        const bool outside = step > 0 ? pos >= end : pos < (loops ? loopStart : 0.0);
        if (outside) {
            if (!loops) {
                position = 0;
                return false;
            }
            pos = wrap(pos, loopStart, end);
            continue;
        }
        if (n >= 2 && pos < last) {
            // Every position of this run has both neighbours inside the clip, so the inner
            // loop needs no bounds checks (the index clamp only guards rounding).
            double room = step > 0 ? std::ceil((last - pos) / step)
                                   : std::floor((pos - (loops ? loopStart : 0.0)) / -step) + 1;
            std::size_t run =
                static_cast<std::size_t>(std::min(room, static_cast<double>(frames - i)));
            run = std::max<std::size_t>(run, 1);
            for (std::size_t k = 0; k < run; ++k, ++i) {
                std::size_t idx = std::min(static_cast<std::size_t>(std::max(pos, 0.0)), n - 2);
                float frac = static_cast<float>(pos - static_cast<double>(idx));
                float a = data[idx];
                out[i] += g * (a + (data[idx + 1] - a) * frac);
                pos += step;
            }
            continue;
        }
        // Between the last sample and the end.
        float frac = static_cast<float>(pos - last);
        out[i++] += g * (data[n - 1] + (afterLast - data[n - 1]) * frac);
        pos += step;
    }
    // Finish as advance() would, so that both agree on when a clip ends.
    const bool ended = step > 0 ? pos >= end : pos < (loops ? loopStart : 0.0);
    if (ended && !loops) {
        position = 0;
        return false;
    }
    position = ended ? wrap(pos, loopStart, end) : pos;
    return true;
}

bool Voice::advance(std::size_t frames, double step, bool loop) {
    if (!started(step)) return true;
    if (!clip || clip->samples.empty()) return false;
    if (step == 0 || frames == 0) return true;
    const std::size_t n = clip->samples.size();
    const bool loops = loop && clip->loopStart < n;
    const double loopStart = loops ? static_cast<double>(clip->loopStart) : 0.0;
    const double end = static_cast<double>(n);
    // mix() plays frames at pos, pos+step, ...; the voice is done once a frame falls outside.
    double pos = position + step * static_cast<double>(frames);
    const bool outside = step > 0 ? pos >= end : pos < loopStart;
    if (outside) {
        if (!loops) {
            position = 0;
            return false;
        }
        pos = wrap(pos, loopStart, end);
    }
    position = pos;
    return true;
}

}  // namespace platform
