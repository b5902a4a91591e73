// Feeds arbitrary text to the sound effect reader, and renders what it accepts. A definition
// must either be refused with an AudioError or give a clip of finite samples in -1..1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/audio/audio_error.h"
#include "platform/audio/sound_definition.h"
#include "platform/audio/sound_synth.h"

namespace {

// Rendering is bounded by the reader's limits (at most 30 s); each run renders the sound
// played faster so that it lasts at most 0.05 s. Every knob is scaled with the time, so the
// pitch, duty and filter curves reach the same odd values they reach at full length.
constexpr double kRenderedSeconds = 0.05;

void renderShort(platform::SoundDefinition sound) {
    const double length = sound.length();
    if (length > kRenderedSeconds) {
        const double k = kRenderedSeconds / length;  // new seconds per old second
        for (double* seconds :
             {&sound.attack, &sound.sustain, &sound.decay, &sound.arpeggioTime, &sound.repeat})
            *seconds *= k;
        for (double* perSecond : {&sound.slide, &sound.vibratoSpeed, &sound.dutySweep,
                                  &sound.lowpassSweep, &sound.highpassSweep})
            *perSecond /= k;
        sound.deltaSlide /= k * k;
    }
    const platform::AudioClip clip = platform::renderSound(sound);
    const std::size_t most =
        static_cast<std::size_t>(std::ceil(sound.length() * platform::kAudioSampleRate));
    if (clip.samples.size() > most) std::abort();
    for (float s : clip.samples)
        if (!std::isfinite(s) || s < -1 || s > 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        renderShort(platform::parseSoundDefinition(text, "fuzz.sfx"));
    } catch (const platform::AudioError&) {
    }
    return 0;
}
