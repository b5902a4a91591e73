// Feeds arbitrary text to the tune reader. A tune must either be refused with an AudioError or
// be one whose rendering stays bounded; each instrument is rendered briefly at its first note.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/audio/audio_error.h"
#include "platform/audio/music_definition.h"
#include "platform/audio/sound_synth.h"

namespace {

// Rendering a tune synthesizes and mixes every played note: its cost follows the summed
// sounding time of the notes and the number of song entries. What the reader accepts must
// render in about a second at most (the reader takes up to 1200 s of notes).
constexpr double kMostNoteSeconds = 1300;
constexpr std::size_t kMostEntries = 1100;
constexpr double kRenderedSeconds = 0.05;

double noteSeconds(const platform::MusicDefinition& music, const platform::MusicNote& n) {
    const platform::MusicInstrument& instrument = music.instruments.at(n.instrument);
    if (!instrument.hold) return instrument.sound.length();
    return std::max(n.length * music.stepSeconds(), instrument.sound.attack) +
           instrument.sound.decay;
}

void checkBounded(const platform::MusicDefinition& music) {
    if (music.order.size() > kMostEntries) std::abort();
    if (!std::isfinite(music.duration()) || music.duration() <= 0) std::abort();
    double total = 0;
    for (std::size_t entry : music.order)
        for (const platform::MusicNote& n : music.patterns.at(entry).notes)
            total += noteSeconds(music, n);
    if (total > kMostNoteSeconds) std::abort();
}

void renderInstruments(const platform::MusicDefinition& music) {
    std::vector<double> firstPitch(music.instruments.size(), -1);
    for (const platform::MusicPattern& p : music.patterns)
        for (const platform::MusicNote& n : p.notes)
            if (firstPitch.at(n.instrument) < 0) firstPitch[n.instrument] = n.frequency;
    for (std::size_t i = 0; i < music.instruments.size(); ++i) {
        platform::SoundDefinition sound = music.instruments[i].sound;
        if (firstPitch[i] > 0) sound.frequency = std::clamp(firstPitch[i], 10.0, 20000.0);
        sound.attack = std::min(sound.attack, kRenderedSeconds);
        sound.sustain = std::min(sound.sustain, kRenderedSeconds);
        sound.decay = std::min(sound.decay, kRenderedSeconds);
        for (float s : platform::renderSound(sound).samples)
            if (!std::isfinite(s) || s < -1 || s > 1) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const platform::MusicDefinition music = platform::parseMusicDefinition(text, "fuzz.music");
        checkBounded(music);
        renderInstruments(music);
    } catch (const platform::AudioError&) {
    }
    return 0;
}
