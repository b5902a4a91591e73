/*
 * Parses the text of a tune into a MusicDefinition and refuses tunes that would be too long or too
 * costly to render. Each line goes to the open instrument, the open pattern or the top level, and
 * 'end' closes a block. Instrument and pattern names stay text while reading, so they may be used
 * before they are defined; resolve() turns them into indices after the last line and then checks
 * the limits that need the whole tune. Errors throw, so code after a check can rely on what it
 * checked. Note names become frequencies by equal temperament around A4 = 440 Hz.
 */
#include "platform/audio/music_definition.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

namespace platform {
namespace {

constexpr double kMaxSongSeconds = 600;
// Rendering synthesizes and mixes every note played, so the notes' summed sounding time and
// the number of song entries bound the work: about a second at most. A long tune of four
// voices holds a few hundred seconds of notes.
constexpr double kMaxNoteSeconds = 1200;
// Counted after repeats are unrolled: "A*64" takes 64 of them.
constexpr std::size_t kMaxSongEntries = 1024;
constexpr std::size_t kMaxNotes = 65536;  // written in the file, repeats counted
constexpr long long kMaxRepeat = 64;
constexpr std::size_t kMaxChord = 8;

// Fixed notation with no decimals, so 612.4 reads "612 s" and large values do not turn into
// exponents.
std::string secondsText(double seconds) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(0);
    s << seconds << " s";
    return s.str();
}

std::string stepsText(double steps) {
    std::ostringstream s;
    s << steps << (steps == 1 ? " step" : " steps");
    return s.str();
}

// What one instrument plays in the pattern being read, possibly spread over several lines. The
// line is that of its first appearance, for errors found only later by finishPattern() or
// resolve().
struct PendingVoice {
    std::string instrument;
    int line = 0;
    double cursor = 0;                   // steps written so far
    std::vector<std::size_t> lastNotes;  // notes of the last token, which '-' lengthens
};

// noteInstruments runs parallel to pattern.notes: token() must append to both together, as
// resolve() reads them with the same index.
struct PendingPattern {
    MusicPattern pattern;
    int line = 0;
    std::vector<PendingVoice> voices;
    std::vector<std::string> noteInstruments;  // per note, resolved when the file is read
};

// Good for one text, since parse() moves the result out. It keeps a reference to the file name,
// which must outlive it. At most one of instrumentKeys_ and pattern_ holds a value, and that
// choice decides where the next line goes.
class MusicParser {
  public:
    explicit MusicParser(const std::string& file) : file_(file) {}

    MusicDefinition parse(std::string_view text);

  private:
    DefinitionPlace at(int line) const { return {file_, line}; }

    void topLine(const DefinitionLine& line);
    void instrumentLine(const DefinitionLine& line);
    void patternLine(const DefinitionLine& line);
    void finishInstrument(int endLine);
    void finishPattern(int endLine);
    void token(PendingPattern& p, PendingVoice& v, std::string_view word, int line);
    void songLine(const DefinitionLine& line);
    void setOnce(std::string_view key, int line);
    std::string blockName(const DefinitionLine& line, std::string_view kind);
    void resolve();

    const std::string& file_;
    MusicDefinition music_;
    // These maps hold the line where each key or name first appeared, for the duplicate messages;
    // less<> allows lookup by string_view without building a string.
    std::map<std::string, int, std::less<>> topKeys_;
    std::map<std::string, int, std::less<>> instrumentLines_;
    std::map<std::string, int, std::less<>> patternLines_;

    // The block being read, if any.
    std::optional<SoundKeyReader> instrumentKeys_;
    MusicInstrument instrument_;
    int instrumentStart_ = 0;
    // 0 means that the open instrument has no hold line yet, which works because lines count from
    // 1; songLine_ uses 0 the same way.
    int holdLine_ = 0;
    std::optional<PendingPattern> pattern_;
    std::vector<PendingPattern> patterns_;

    std::vector<std::pair<std::string, long long>> song_;
    int songLine_ = 0;
    // An index into song_, the entries as written; resolve() converts it to an index into the
    // unrolled order.
    std::optional<std::size_t> loopMark_;
    std::size_t noteCount_ = 0;
};

MusicDefinition MusicParser::parse(std::string_view text) {
    for (const DefinitionLine& line : splitDefinitionLines(text)) {
        if (instrumentKeys_)
            instrumentLine(line);
        else if (pattern_)
            patternLine(line);
        else
            topLine(line);
    }
    // A block still open here ran to the end of the text, so the error points at the line that
    // opened it.
    if (instrumentKeys_)
        at(instrumentStart_)
            .fail("instrument " + quoted(instrument_.name) + " is not closed with 'end'");
    if (pattern_)
        at(pattern_->line)
            .fail("pattern " + quoted(pattern_->pattern.name) + " is not closed with 'end'");
    if (songLine_ == 0) at(0).fail("there is no song line (song PATTERN PATTERN ...)");
    resolve();
    return std::move(music_);
}

void MusicParser::setOnce(std::string_view key, int line) {
    if (auto it = topKeys_.find(key); it != topKeys_.end())
        at(line).fail(std::string(key) + " is set twice (first on line " +
                      std::to_string(it->second) + ")");
    topKeys_.emplace(std::string(key), line);
}

std::string MusicParser::blockName(const DefinitionLine& line, std::string_view kind) {
    if (line.words.size() != 2)
        at(line.number).fail(std::string(kind) + " needs a name and nothing else");
    return std::string(line.words[1]);
}

void MusicParser::topLine(const DefinitionLine& line) {
    // front() needs at least one word, which holds because blank lines are skipped by
    // splitDefinitionLines().
    std::string_view key = line.words.front();
    DefinitionPlace place = at(line.number);
    if (key == "instrument") {
        // An instrument is held unless it says 'hold no'. This also replaces whatever the previous
        // instrument left behind.
        instrument_ = MusicInstrument{blockName(line, "instrument"), {}, true};
        if (auto it = instrumentLines_.find(instrument_.name); it != instrumentLines_.end())
            place.fail("instrument " + quoted(instrument_.name) +
                       " is defined twice (first on line " + std::to_string(it->second) + ")");
        instrumentLines_.emplace(instrument_.name, line.number);
        // From here on parse() sends lines to instrumentLine(), until finishInstrument() resets
        // the reader.
        instrumentKeys_.emplace(file_);
        instrumentStart_ = line.number;
        holdLine_ = 0;
        return;
    }
    if (key == "pattern") {
        std::string name = blockName(line, "pattern");
        if (auto it = patternLines_.find(name); it != patternLines_.end())
            place.fail("pattern " + quoted(name) + " is defined twice (first on line " +
                       std::to_string(it->second) + ")");
        patternLines_.emplace(name, line.number);
        pattern_.emplace();
        pattern_->pattern.name = std::move(name);
        pattern_->line = line.number;
        return;
    }
    if (key == "song") {
        songLine(line);
        return;
    }
    if (key == "end") place.fail("'end' without an instrument or pattern to close");
    // Checked before the word count, so a misspelt key is reported as such and not as a missing
    // value.
    if (key != "tempo" && key != "step" && key != "volume")
        place.fail("unknown key " + quoted(key) +
                   " (expected tempo, step, volume, instrument, pattern or song)");
    if (line.words.size() != 2) place.fail(std::string(key) + " needs exactly one value");
    setOnce(key, line.number);
    if (key == "tempo") music_.tempo = parseDefinitionNumber(line.words[1], 20, 400, key, place);
    // Accepts fractions, so "step 1/4" stores 0.25; the lower bound keeps a step from having no
    // length.
    if (key == "step") music_.step = parseDefinitionAmount(line.words[1], 1.0 / 64, 16, key, place);
    if (key == "volume") music_.volume = parseDefinitionNumber(line.words[1], 0, 1, key, place);
}

void MusicParser::instrumentLine(const DefinitionLine& line) {
    std::string_view key = line.words.front();
    DefinitionPlace place = at(line.number);
    if (key == "end") {
        if (line.words.size() != 1) place.fail("'end' takes nothing after it");
        finishInstrument(line.number);
        return;
    }
    // Handled before the key reader because hold belongs to the instrument, not to its sound.
    if (key == "hold") {
        if (line.words.size() != 2) place.fail("hold needs exactly one value");
        if (holdLine_ > 0)
            place.fail("hold is set twice (first on line " + std::to_string(holdLine_) + ")");
        holdLine_ = line.number;
        instrument_.hold = parseDefinitionFlag(line.words[1], "hold", place);
        return;
    }
    if (!instrumentKeys_->apply(line))
        place.fail("unknown instrument key " + quoted(key) + " in instrument " +
                   quoted(instrument_.name));
}

void MusicParser::finishInstrument(int endLine) {
    // Can only be judged at 'end': a 'hold no' may come after the sustain line.
    if (int line = instrumentKeys_->lineOf("sustain"); line > 0 && instrument_.hold)
        at(line).fail(
            "a held instrument sustains for as long as its notes; set 'hold no' to "
            "give it its own sustain");
    SoundDefinition sound = instrumentKeys_->finish(true);
    // A held instrument may have length 0 here, since its notes bring their own length; another
    // would make no sound at all.
    if (!instrument_.hold && sound.length() <= 0)
        at(endLine).fail("instrument " + quoted(instrument_.name) +
                         " has no length: attack + sustain + decay is 0");
    instrument_.sound = sound;
    music_.instruments.push_back(std::move(instrument_));
    instrumentKeys_.reset();
}

void MusicParser::patternLine(const DefinitionLine& line) {
    PendingPattern& p = *pattern_;
    if (line.words.front() == "end") {
        if (line.words.size() != 1) at(line.number).fail("'end' takes nothing after it");
        finishPattern(line.number);
        return;
    }
    if (line.words.size() < 2)
        at(line.number).fail("a pattern line is an instrument followed by notes");
    // A second line for the same instrument carries on where the first stopped.
    PendingVoice* voice = nullptr;
    // Instrument names are only compared as text here; whether the instrument exists is checked in
    // resolve().
    for (PendingVoice& v : p.voices)
        if (v.instrument == line.words.front()) voice = &v;
    if (!voice) {
        p.voices.push_back(PendingVoice{std::string(line.words.front()), line.number, 0, {}});
        // Taken after the push_back, which may move the voices.
        voice = &p.voices.back();
    }
    for (std::size_t i = 1; i < line.words.size(); ++i)
        token(p, *voice, line.words[i], line.number);
}

// Reads one word of the form notes:length*repeat, taking it apart from the right. "C4+E4:2*3" is a
// chord of two notes, two steps long, played three times, and moves the cursor by 6. Length and
// repeat are 1 when left out.
void MusicParser::token(PendingPattern& p, PendingVoice& v, std::string_view word, int line) {
    DefinitionPlace place = at(line);
    std::string_view body = word;
    long long repeat = 1;
    // The repeat has to come off first, or "2*3" would be read as the length.
    if (std::size_t star = body.find('*'); star != std::string_view::npos) {
        repeat = parseDefinitionInteger(body.substr(star + 1), 1, kMaxRepeat,
                                        "the repeat count of " + quoted(word), place);
        body = body.substr(0, star);
    }
    double length = 1;
    if (std::size_t colon = body.find(':'); colon != std::string_view::npos) {
        length = parseDefinitionAmount(body.substr(colon + 1), 1.0 / 64, 256,
                                       "the length of " + quoted(word), place);
        body = body.substr(0, colon);
    }
    if (body.empty()) place.fail("a note is missing before " + quoted(word));

    // Stays empty for a rest and for '-'; the loop below tells those two apart by the body.
    std::vector<double> frequencies;
    if (body == "x") {
        frequencies.push_back(-1);  // the instrument's own frequency, filled in by resolve()
    } else if (body != "." && body != "-") {
        std::size_t begin = 0;
        // begin may equal the size: after the '+' of "C4+" an empty name is left, which
        // noteFrequency() refuses, so a dangling '+' is an error.
        while (begin <= body.size()) {
            std::size_t plus = body.find('+', begin);
            std::string_view name = body.substr(
                begin, plus == std::string_view::npos ? std::string_view::npos : plus - begin);
            double f = 0;
            if (!noteFrequency(name, f))
                place.fail(quoted(name) +
                           " is not a note (C4, F#3, Bb5, x), a rest (.) or a hold (-)");
            frequencies.push_back(f);
            if (plus == std::string_view::npos) break;
            begin = plus + 1;
        }
        if (frequencies.size() > kMaxChord)
            place.fail("a chord has at most " + std::to_string(kMaxChord) + " notes");
    }

    for (long long r = 0; r < repeat; ++r) {
        if (body == "-") {
            // "C4 - -" gives one note of 3 steps, and after a chord all its notes grow. After a
            // rest or at the start of a voice lastNotes is empty, so '-' only adds silence.
            for (std::size_t n : v.lastNotes) p.pattern.notes[n].length += length;
        } else {
            // A rest passes here too: it clears lastNotes and adds no note, so only the cursor
            // moves.
            v.lastNotes.clear();
            noteCount_ += frequencies.size();
            if (noteCount_ > kMaxNotes)
                place.fail("the tune has more than " + std::to_string(kMaxNotes) + " notes");
            for (double f : frequencies) {
                // Indices, not pointers, because the notes vector moves as it grows.
                v.lastNotes.push_back(p.pattern.notes.size());
                // The notes of a chord share one start. The instrument index 0 is a placeholder
                // until resolve() fills it in.
                p.pattern.notes.push_back(MusicNote{0, v.cursor, length, f});
                p.noteInstruments.push_back(v.instrument);
            }
        }
        v.cursor += length;
    }
}

void MusicParser::finishPattern(int endLine) {
    PendingPattern& p = *pattern_;
    if (p.voices.empty()) at(endLine).fail("pattern " + quoted(p.pattern.name) + " has no lines");
    const PendingVoice& first = p.voices.front();
    // The voices play side by side, so they must end together. The tolerance absorbs rounding: ten
    // lengths of 0.1 add up to slightly less than 1.
    for (const PendingVoice& v : p.voices)
        if (std::abs(v.cursor - first.cursor) > 1e-9) {
            at(v.line).fail("pattern " + quoted(p.pattern.name) + ": " + v.instrument + " is " +
                            stepsText(v.cursor) + " long but " + first.instrument + " is " +
                            stepsText(first.cursor) + "; every line of a pattern must be as long");
        }
    p.pattern.length = first.cursor;
    patterns_.push_back(std::move(p));
    // p refers to the value inside pattern_, so it must not be used after this; the next line goes
    // to topLine() again.
    pattern_.reset();
}

void MusicParser::songLine(const DefinitionLine& line) {
    DefinitionPlace place = at(line.number);
    if (songLine_ > 0)
        place.fail("song is set twice (first on line " + std::to_string(songLine_) + ")");
    songLine_ = line.number;
    for (std::size_t i = 1; i < line.words.size(); ++i) {
        std::string_view word = line.words[i];
        if (word == "|") {
            if (loopMark_) place.fail("the song has more than one loop point '|'");
            // The number of entries read so far is the index of the one that follows: "A | B"
            // stores 1.
            loopMark_ = song_.size();
            continue;
        }
        long long repeat = 1;
        if (std::size_t star = word.find('*'); star != std::string_view::npos) {
            repeat = parseDefinitionInteger(word.substr(star + 1), 1, kMaxRepeat,
                                            "the repeat count of " + quoted(word), place);
            word = word.substr(0, star);
        }
        song_.emplace_back(std::string(word), repeat);
    }
    // Comes before the loop point check, so a song of just '|' is reported as having no pattern.
    if (song_.empty()) place.fail("song needs at least one pattern");
    if (loopMark_ && *loopMark_ == song_.size()) place.fail("nothing follows the loop point '|'");
}

// Runs once all lines are read, in an order that matters: notes get their instruments, patterns
// move into music_, the song is unrolled into pattern indices, and only then can durations be
// computed, with the final tempo and step wherever they stood in the file.
void MusicParser::resolve() {
    // The first match is the only one, as topLine() refuses duplicate names. fail() does not
    // return, so an index always comes back.
    auto instrumentIndex = [&](const std::string& name, int line) {
        for (std::size_t i = 0; i < music_.instruments.size(); ++i)
            if (music_.instruments[i].name == name) return i;
        at(line).fail("unknown instrument " + quoted(name));
    };
    for (PendingPattern& p : patterns_) {
        // Looks up each voice first, so an unknown name is reported on the voice's own line, even
        // if it holds only rests; the lookups per note below then succeed.
        for (const PendingVoice& v : p.voices) instrumentIndex(v.instrument, v.line);
        for (std::size_t n = 0; n < p.pattern.notes.size(); ++n) {
            MusicNote& note = p.pattern.notes[n];
            note.instrument = instrumentIndex(p.noteInstruments[n], p.line);
            // Negative marks an 'x' note; noteFrequency() yields only positive values.
            if (note.frequency < 0)
                note.frequency = music_.instruments[note.instrument].sound.frequency;
        }
        music_.patterns.push_back(std::move(p.pattern));
    }
    DefinitionPlace place = at(songLine_);
    for (std::size_t entry = 0; entry < song_.size(); ++entry) {
        const auto& [name, repeat] = song_[entry];
        // The size stands for "not found", as no pattern has that index.
        std::size_t index = music_.patterns.size();
        for (std::size_t i = 0; i < music_.patterns.size(); ++i)
            if (music_.patterns[i].name == name) index = i;
        if (index == music_.patterns.size()) place.fail("unknown pattern " + quoted(name));
        // Must come before this entry's repeats are added. For "A*2 | B" the mark is 1 but
        // loopEntry becomes 2, since A already fills two places.
        if (loopMark_ && *loopMark_ == entry) music_.loopEntry = music_.order.size();
        for (long long r = 0; r < repeat; ++r) music_.order.push_back(index);
        // Checked after each entry, which adds at most 64, so the order cannot grow far past the
        // limit.
        if (music_.order.size() > kMaxSongEntries)
            place.fail("the song plays more than " + std::to_string(kMaxSongEntries) +
                       " patterns (repeats counted)");
    }
    if (music_.duration() > kMaxSongSeconds)
        place.fail("the song lasts " + secondsText(music_.duration()) + ", more than the " +
                   secondsText(kMaxSongSeconds) + " a tune may last");
    // A held note sounds for its length (at least its attack) and then decays; another plays
    // its instrument's whole envelope.
    std::vector<double> patternSeconds;
    // Worked out once per pattern and then summed over the order. A held note of 0.5 s with 0.01 s
    // attack and 0.3 s decay counts 0.8 s.
    for (const MusicPattern& pattern : music_.patterns) {
        double seconds = 0;
        for (const MusicNote& note : pattern.notes) {
            const MusicInstrument& instrument = music_.instruments[note.instrument];
            const SoundDefinition& sound = instrument.sound;
            seconds +=
                instrument.hold
                    ? std::max(note.length * music_.stepSeconds(), sound.attack) + sound.decay
                    : sound.length();
        }
        patternSeconds.push_back(seconds);
    }
    double noteSeconds = 0;
    // A pattern counts each time it is played, and one the song does not use costs nothing.
    for (std::size_t index : music_.order) noteSeconds += patternSeconds[index];
    if (noteSeconds > kMaxNoteSeconds)
        place.fail("the notes of the song sound for " + secondsText(noteSeconds) +
                   " together, more than the " + secondsText(kMaxNoteSeconds) +
                   " a tune may hold (shorten the notes or their decay)");
}

}  // namespace

double MusicDefinition::entryStart(std::size_t entry) const {
    double steps = 0;
    // An entry past the end gives the length of the whole song, since the sum stops at the last
    // one.
    for (std::size_t i = 0; i < entry && i < order.size(); ++i) steps += patterns[order[i]].length;
    return steps * stepSeconds();
}

// Takes a letter of either case, an optional # or b, and one octave digit; frequency is left
// untouched when it returns false.
bool noteFrequency(std::string_view name, double& frequency) {
    if (name.size() < 2 || name.size() > 3) return false;
    // Semitones above the C of the same octave. Octaves start at C, so A and B come out highest,
    // at 9 and 11.
    static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = name[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kSemitones[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b' && name.size() == 3)
        --semitone, ++i;
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return false;
    int octave = name[i] - '0';
    // C4 gives 5 * 12 + 0 = 60 and A4 gives 69, the reference of 440 Hz; C4 is nine semitones
    // lower, about 261.6 Hz.
    int midi = (octave + 1) * 12 + semitone;
    frequency = 440.0 * std::exp2((midi - 69) / 12.0);
    return true;
}

MusicDefinition parseMusicDefinition(std::string_view text, const std::string& file) {
    return MusicParser(file).parse(text);
}

MusicDefinition loadMusicDefinition(const std::string& path) {
    // The text is a temporary that lives until the call returns, long enough for the word views
    // into it; names that are kept have been copied into strings.
    return parseMusicDefinition(readDefinitionFile(path), path);
}

}  // namespace platform
