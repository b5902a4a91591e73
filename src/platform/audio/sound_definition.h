#pragma once
// A sound effect as a handful of knobs in the manner of the classic retro effect generators:
// one oscillator whose frequency slides, an attack/sustain/decay envelope, vibrato, duty,
// filters, arpeggio and repeat. Written by hand as `key value` lines (docs/sound-format.md).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/definition_text.h"

namespace platform {

enum class Waveform { Square, Saw, Sine, Noise, Triangle };

struct SoundDefinition {
    Waveform wave = Waveform::Square;
    double frequency = 440;       // Hz at the start
    double minFrequency = 0;      // Hz; the sound ends when a slide takes it below (0: never)
    double slide = 0;             // octaves per second
    double deltaSlide = 0;        // change of the slide, octaves per second per second
    double attack = 0;            // seconds from silence to full
    double sustain = 0.1;         // seconds at full
    double punch = 0;             // 0..1: extra loudness at the start of the sustain, fading out
    double decay = 0.2;           // seconds from full to silence
    double vibratoDepth = 0;      // 0..1, a fraction of the frequency
    double vibratoSpeed = 6;      // Hz
    double duty = 0.5;            // square wave: fraction of the period spent high
    double dutySweep = 0;         // change of the duty per second
    double lowpass = 0;           // cutoff Hz (0: off)
    double lowpassResonance = 0;  // 0..1
    double lowpassSweep = 0;      // octaves per second
    double highpass = 0;          // cutoff Hz (0: off)
    double highpassSweep = 0;     // octaves per second
    double arpeggio = 0;          // semitones the pitch jumps by at arpeggioTime
    double arpeggioTime = 0;      // seconds
    double repeat = 0;       // seconds after which pitch, arpeggio and duty start over (0: never)
    double volume = 0.5;     // 0..1
    std::uint32_t seed = 1;  // noise is random but the same for the same seed

    double length() const { return attack + sustain + decay; }
};

// Reads sound keys line by line. Unknown keys are left to the caller (a tune's instrument
// adds its own), bad values and keys given twice are errors.
class SoundKeyReader {
  public:
    explicit SoundKeyReader(const std::string& file) : file_(file) {}

    // Applies a `key value` line; false when the first word is not a sound key.
    bool apply(const DefinitionLine& line);

    // Line where the key was set, 0 when it was not.
    int lineOf(std::string_view key) const;

    // Checks the keys together. `lengthFromNote`: the sustain comes from the note played, so
    // the definition itself may have no length.
    SoundDefinition finish(bool lengthFromNote) const;

  private:
    const std::string& file_;
    SoundDefinition sound_;
    std::map<std::string, int, std::less<>> lines_;
};

// Throws AudioError naming the file, the line and the problem.
SoundDefinition parseSoundDefinition(std::string_view text, const std::string& file);
SoundDefinition loadSoundDefinition(const std::string& path);

}  // namespace platform
