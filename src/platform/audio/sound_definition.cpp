/*
 * Turns the text of a sound effect into a SoundDefinition, one key and value per line. A
 * SoundKeyReader takes the lines through apply(), which finds the field in a table, checks the
 * value against its range and remembers the line that set it. finish() must come after the last
 * line, since it compares keys that may be written in any order. parseSoundDefinition() drives
 * both steps and treats a key the reader declines as an error.
 */
#include "platform/audio/sound_definition.h"

#include <array>

namespace platform {
namespace {

// One row per numeric key. The pointer to member lets apply() set whichever field matches with a
// single loop, and isSoundKey() searches the same rows, so the two cannot disagree about a numeric
// key.
struct NumberKey {
    std::string_view name;
    double SoundDefinition::*field;
    double min;
    double max;
};

// Ranges are generous but keep typos (an extra zero) from rendering minutes of noise.
constexpr std::array<NumberKey, 21> kNumberKeys{{
    {"frequency", &SoundDefinition::frequency, 10, 20000},
    {"min_frequency", &SoundDefinition::minFrequency, 0, 20000},
    {"slide", &SoundDefinition::slide, -100, 100},
    {"delta_slide", &SoundDefinition::deltaSlide, -1000, 1000},
    {"attack", &SoundDefinition::attack, 0, 10},
    {"sustain", &SoundDefinition::sustain, 0, 10},
    {"punch", &SoundDefinition::punch, 0, 1},
    {"decay", &SoundDefinition::decay, 0, 10},
    {"vibrato_depth", &SoundDefinition::vibratoDepth, 0, 1},
    {"vibrato_speed", &SoundDefinition::vibratoSpeed, 0, 100},
    {"duty", &SoundDefinition::duty, 0.01, 0.99},
    {"duty_sweep", &SoundDefinition::dutySweep, -10, 10},
    {"lowpass", &SoundDefinition::lowpass, 0, 20000},
    {"lowpass_resonance", &SoundDefinition::lowpassResonance, 0, 1},
    {"lowpass_sweep", &SoundDefinition::lowpassSweep, -20, 20},
    {"highpass", &SoundDefinition::highpass, 0, 20000},
    {"highpass_sweep", &SoundDefinition::highpassSweep, -20, 20},
    {"arpeggio", &SoundDefinition::arpeggio, -48, 48},
    {"arpeggio_time", &SoundDefinition::arpeggioTime, 0, 10},
    {"repeat", &SoundDefinition::repeat, 0, 10},
    {"volume", &SoundDefinition::volume, 0, 1},
}};

struct WaveName {
    std::string_view name;
    Waveform wave;
};

constexpr std::array<WaveName, 5> kWaves{{
    {"square", Waveform::Square},
    {"saw", Waveform::Saw},
    {"sine", Waveform::Sine},
    {"noise", Waveform::Noise},
    {"triangle", Waveform::Triangle},
}};

Waveform parseWave(std::string_view word, const DefinitionPlace& place) {
    for (const WaveName& w : kWaves)
        if (w.name == word) return w.wave;
    // There is no return after this, so fail() must not come back.
    place.fail("wave must be square, saw, sine, noise or triangle, not " + quoted(word));
}

bool isSoundKey(std::string_view key) {
    if (key == "wave" || key == "seed") return true;
    for (const NumberKey& k : kNumberKeys)
        if (k.name == key) return true;
    return false;
}

}  // namespace

bool SoundKeyReader::apply(const DefinitionLine& line) {
    std::string_view key = line.words.front();
    // Tested before the word count, so that a key belonging to the caller is handed back whatever
    // the number of its values.
    if (!isSoundKey(key)) return false;
    DefinitionPlace place{file_, line.number};
    if (line.words.size() != 2) place.fail(std::string(key) + " needs exactly one value");
    if (auto it = lines_.find(key); it != lines_.end())
        place.fail(std::string(key) + " is set twice (first on line " + std::to_string(it->second) +
                   ")");
    lines_.emplace(std::string(key), line.number);

    std::string_view value = line.words[1];
    if (key == "wave") {
        sound_.wave = parseWave(value, place);
    } else if (key == "seed") {
        // The upper bound is the largest 32-bit value, so the cast loses nothing.
        sound_.seed = static_cast<std::uint32_t>(
            parseDefinitionInteger(value, 0, 4294967295LL, "seed", place));
    } else {
        for (const NumberKey& k : kNumberKeys)
            if (k.name == key)
                sound_.*k.field = parseDefinitionNumber(value, k.min, k.max, key, place);
    }
    return true;
}

// Returning 0 for a key not set works because real line numbers start above it.
int SoundKeyReader::lineOf(std::string_view key) const {
    auto it = lines_.find(key);
    return it == lines_.end() ? 0 : it->second;
}

SoundDefinition SoundKeyReader::finish(bool lengthFromNote) const {
    // The defaults last 0 + 0.1 + 0.2 = 0.3 seconds, so this takes an explicit zero for both
    // sustain and decay.
    if (!lengthFromNote && sound_.length() <= 0)
        DefinitionPlace{file_, 0}.fail("the sound has no length: attack + sustain + decay is 0");
    // Asks whether the key was written, not its value: `arpeggio_time 0` is accepted and jumps at
    // once.
    if (int line = lineOf("arpeggio"); line > 0 && lineOf("arpeggio_time") == 0)
        DefinitionPlace{file_, line}.fail("arpeggio needs arpeggio_time (when the jump happens)");
    // The note also replaces the frequency, so an instrument skips this. Otherwise `min_frequency
    // 500` alone fails against the default 440.
    if (int line = lineOf("min_frequency");
        line > 0 && !lengthFromNote && sound_.minFrequency >= sound_.frequency)
        DefinitionPlace{file_, line}.fail("min_frequency must be below frequency");
    return sound_;
}

SoundDefinition parseSoundDefinition(std::string_view text, const std::string& file) {
    // The reader keeps a reference to `file`, which must outlive it.
    SoundKeyReader reader(file);
    for (const DefinitionLine& line : splitDefinitionLines(text))
        if (!reader.apply(line))
            DefinitionPlace{file, line.number}.fail("unknown key " + quoted(line.words.front()));
    // A sound on its own has no note to give it a length or pitch, so both checks apply.
    return reader.finish(false);
}

SoundDefinition loadSoundDefinition(const std::string& path) {
    return parseSoundDefinition(readDefinitionFile(path), path);
}

}  // namespace platform
