#pragma once
// A tune as text: a tempo, instruments (sound definitions played at the pitch of each note),
// named patterns whose lines are voices of notes, rests and holds, and a song order with an
// optional loop point. The format is described in docs/sound-format.md.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/sound_definition.h"

namespace platform {

struct MusicInstrument {
    std::string name;
    SoundDefinition sound;
    // Held instruments sound for as long as the note (attack, then sustain until the note
    // ends, then decay); others play their own envelope whatever the note length (drums).
    bool hold = true;
};

struct MusicNote {
    std::size_t instrument = 0;  // index into MusicDefinition::instruments
    double start = 0;            // steps from the start of the pattern
    double length = 1;           // steps
    double frequency = 440;      // Hz
};

struct MusicPattern {
    std::string name;
    double length = 0;  // steps
    std::vector<MusicNote> notes;
};

struct MusicDefinition {
    double tempo = 120;  // beats per minute
    double step = 1;     // beats in one step (a note written without a length lasts one step)
    double volume = 1;   // 0..1, for the whole tune
    std::vector<MusicInstrument> instruments;
    std::vector<MusicPattern> patterns;
    std::vector<std::size_t> order;  // pattern indexes in playing order
    std::size_t loopEntry = 0;       // entry of `order` a looping playback returns to

    double stepSeconds() const { return step * 60 / tempo; }
    double entryStart(std::size_t entry) const;  // seconds from the start of the song
    double duration() const { return entryStart(order.size()); }
};

// Frequency in Hz of a note name such as "A4" (440), "C#5", "Eb3"; false if it is not one.
bool noteFrequency(std::string_view name, double& frequency);

// Throw AudioError naming the file, the line and the problem.
MusicDefinition parseMusicDefinition(std::string_view text, const std::string& file);
MusicDefinition loadMusicDefinition(const std::string& path);

}  // namespace platform
