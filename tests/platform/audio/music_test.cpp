/*
 * Checks the text format for tunes and the sound rendered from it. Tunes written as string
 * literals go through parseMusicDefinition; the result is inspected as patterns, notes and song
 * order, or handed to renderMusic, whose samples are measured with loudness() or compared one by
 * one. One test also plays its clip through a looping Mixer, because a fault at the loop point
 * shows only over several passes. Malformed and oversized tunes form a parameterised suite in
 * which the parser must throw an AudioError. The tests share only constants, and times become
 * sample counts at 44100 per second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio_test_util.h"
#include "case_names.h"
#include "platform/audio/audio_error.h"
#include "platform/audio/mixer.h"
#include "platform/audio/music_definition.h"
#include "platform/audio/music_render.h"

using namespace platform;

namespace {

// At tempo 120 a beat is 0.5 s, so a step of 1/2 beat is 0.25 s. In a pattern ':2' makes a note
// two steps long, '*2' repeats it, '.' rests, '-' holds for one more step and '+' joins notes into
// a chord; '|' in the song marks where the loop begins. The lines of one pattern must add up to
// the same number of steps, here 8 in intro and 4 in verse, and the tests below count on those
// numbers.
const char* const kTune = R"(# a tiny tune
tempo 120
step 1/2          # eighth notes: a step is 0.25 s

instrument lead
  wave square
  duty 0.25
  decay 0.05
end

instrument kick
  hold no
  wave sine
  frequency 60
  sustain 0.05
  decay 0.05
end

pattern intro
  lead C4 E4 G4 C5:2 . G4+B4 -
  kick x . x . x . x .
end

pattern verse
  lead A4*2 . -
  kick x . x x
end

song intro | verse*2
)";

// Root mean square of the samples in [from, to). The range must not be empty, or the division is
// 0/0, and 'to' must not pass the end of s. The squares are summed as doubles, so a result of
// exactly 0 means that each sample in the range is zero, which the silence checks rely on.
double loudness(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(Music, ParsesPatternsVoicesAndTheSongOrder) {
    MusicDefinition m = parseMusicDefinition(kTune, "tune.music");
    EXPECT_DOUBLE_EQ(m.stepSeconds(), 0.25);
    ASSERT_EQ(m.patterns.size(), 2u);
    EXPECT_DOUBLE_EQ(m.patterns[0].length, 8);
    EXPECT_DOUBLE_EQ(m.patterns[1].length, 4);
    // 'verse*2' becomes two entries with the same pattern index, and loopEntry counts entries in
    // this expanded order. The duration follows from it: 8 + 4 + 4 steps of 0.25 s are 4 s.
    EXPECT_EQ(m.order, (std::vector<std::size_t>{0, 1, 1}));
    EXPECT_EQ(m.loopEntry, 1u);
    EXPECT_DOUBLE_EQ(m.duration(), 4.0);

    // lead: C4 E4 G4 C5(2 steps) rest, then a two-note chord held for 2 steps.
    std::vector<MusicNote> lead;
    // Instruments are numbered in the order they are defined, so lead is 0 and kick is 1.
    for (const MusicNote& n : m.patterns[0].notes)
        if (n.instrument == 0) lead.push_back(n);
    // An ASSERT, since the lines below index up to lead[5]. The chord counts as two notes with the
    // same start: 4 single notes + 2 = 6.
    ASSERT_EQ(lead.size(), 6u);
    EXPECT_NEAR(lead[0].frequency, 261.63, 0.01);
    EXPECT_DOUBLE_EQ(lead[3].start, 3);
    EXPECT_DOUBLE_EQ(lead[3].length, 2);
    EXPECT_DOUBLE_EQ(lead[4].start, 6);
    EXPECT_DOUBLE_EQ(lead[4].length, 2);
    EXPECT_DOUBLE_EQ(lead[5].start, 6);
    // 'x' plays the instrument at its own frequency.
    EXPECT_DOUBLE_EQ(m.patterns[0].notes.back().frequency, 60);
}

TEST(Music, RendersToTheSongLengthWithItsLoopPoint) {
    AudioClip clip = renderMusic(parseMusicDefinition(kTune, "tune.music"), "tune.music");
    // The loop lasts as written (2 s); the intro's last chord decays 0.05 s past the loop
    // point, so the part heard once runs on that long into the loop's first pass.
    EXPECT_EQ(clip.samples.size() - clip.loopStart, 2u * 44100);
    // The intro's 8 steps take 2 s, and 2 s + 0.05 s is 90405 samples. The tolerance of 2 leaves
    // room for rounding times to whole samples.
    EXPECT_NEAR(double(clip.loopStart), 2.05 * 44100, 2);
    EXPECT_GT(loudness(clip.samples, 0, clip.samples.size()), 0.05);
    for (float v : clip.samples) ASSERT_LE(std::abs(v), 1.0f);
}

TEST(Music, NotesStartOnTheirStepAndTailsRingIntoTheLoopStart) {
    // Step 0.5 s; the one note starts at 0.5 s and rings 0.9 s, past the 1 s song end.
    AudioClip clip = renderMusic(parseMusicDefinition(R"(
        instrument bell
          hold no
          wave sine
          sustain 0.1
          decay 0.8
        end
        pattern p
          bell . x
        end
        song p
    )",
                                                      "bell.music"));
    // Without a '|' the whole song is the loop, so the ringing adds no length: what passes the end
    // is mixed into the start.
    ASSERT_EQ(clip.samples.size(), 44100u);
    // The note ends at 1.4 s, which wraps to 0.4 s (sample 17640), and is struck at 0.5 s (sample
    // 22050). Between the two nothing may sound at all, hence the exact 0.
    EXPECT_EQ(loudness(clip.samples, 17640, 22050), 0) << "silent between the tail and the note";
    EXPECT_GT(loudness(clip.samples, 22050, 22150), 0.1);
    EXPECT_GT(loudness(clip.samples, 0, 8820), 0.01) << "the tail wraps to the loop start";
}

// A bell struck on the intro's last step rings 0.4 s past the loop point: heard once, as the
// intro runs into the loop, and never again at the loop's later passes (where it would start
// in mid-wave: a click). The loop's own tick comes round every pass.
TEST(Music, WhatTheIntroRingsIntoTheLoopIsHeardOnTheFirstPassOnly) {
    const MusicDefinition m = parseMusicDefinition(R"(
        instrument bell
          hold no
          wave sine
          sustain 0.1
          decay 0.8
        end
        instrument tick
          hold no
          wave square
          sustain 0.02
          decay 0.02
        end
        pattern intro
          bell . x
        end
        pattern body
          tick . . . x
        end
        song intro | body
    )",
                                                   "ring.music");
    const AudioClip clip = renderMusic(m, "ring.music");
    EXPECT_EQ(clip.samples.size() - clip.loopStart, 2u * 44100) << "the loop lasts as written";
    // musicLength and musicLoopStart work from the definition alone, so they have to agree with
    // the render to the sample.
    EXPECT_EQ(clip.samples.size(), musicLength(m));
    EXPECT_EQ(clip.loopStart, musicLoopStart(m));

    // Played looping, as the game plays it: the intro (1 s), then 2 s passes of the body.
    Mixer mixer;
    const SourceId source = mixer.createSource();
    mixer.setClip(source, std::make_shared<AudioClip>(clip));
    mixer.setLoop(source, true);
    mixer.play(source);
    // 9 s cover the 1 s intro and four passes of 2 s, starting at 1, 3, 5 and 7 s.
    const std::vector<float> heard = audiotest::mixLeft(mixer, 9 * 44100);
    auto at = [](double seconds) { return static_cast<std::size_t>(seconds * 44100); };
    EXPECT_GT(loudness(heard, at(0.5), at(1.0)), 0.1) << "the bell";
    EXPECT_GT(loudness(heard, at(1.0), at(1.3)), 0.01) << "rings on into the first pass";
    // The later passes only. The tick falls on the body's fourth step, 1.5 s into a pass, and
    // lasts 0.04 s; everything before it must be exactly silent, where a repeated bell would show
    // in the first 0.4 s.
    for (double pass : {3.0, 5.0, 7.0}) {
        EXPECT_EQ(loudness(heard, at(pass), at(pass + 1.45)), 0) << "pass at " << pass << " s";
        EXPECT_GT(loudness(heard, at(pass + 1.5), at(pass + 1.54)), 0.1) << "tick at " << pass;
    }
}

TEST(Music, VoicesAddingUpPastFullScaleAreRoundedOffNotCutFlat) {
    // Four full-volume square chords in unison sum to several times full scale.
    AudioClip loud = renderMusic(parseMusicDefinition(R"(
        instrument organ
          wave square
          volume 1
        end
        pattern p
          organ C4+E4+G4+C5:4
          organ C4+E4+G4+C5:4
        end
        song p
    )",
                                                      "loud.music"));
    float top = 0;
    for (float v : loud.samples) top = std::max(top, std::abs(v));
    // Both bounds matter: below 1 nothing is clipped, and above 0.9 the sum was not simply turned
    // down to a low level.
    EXPECT_LT(top, 1.0f);
    EXPECT_GT(top, 0.9f);
    // A quiet tune is not touched: at half the tune volume every sample is exactly half.
    auto quiet = [](const char* volume) {
        // The raw string opens with a line break, which ends the 'volume' line; without it the
        // next word would join that line.
        return renderMusic(parseMusicDefinition(std::string("volume ") + volume + R"(
            instrument flute
              wave triangle
              volume 0.3
            end
            pattern p
              flute A4 C5
            end
            song p
        )",
                                                "quiet.music"));
    };
    AudioClip full = quiet("1"), half = quiet("0.5");
    ASSERT_EQ(full.samples.size(), half.samples.size());
    // Halving a float only changes its exponent, so equality can be asked for without a tolerance.
    // Any rounding off of the louder render would break it.
    for (std::size_t i = 0; i < full.samples.size(); ++i)
        ASSERT_EQ(half.samples[i], 0.5f * full.samples[i]) << "sample " << i;
}

TEST(Music, HoldsAndLengthsMeanTheSame) {
    const char* head = "instrument i\nend\npattern p\n";
    // Each line gives C4 three steps, so D4 starts at step 3: 3, then 1 + 1 + 1, then 1/2 + 5/2,
    // then 1 + 2.
    for (const char* line :
         {"i C4:3 D4\n", "i C4 - - D4\n", "i C4:1/2 -:5/2 D4\n", "i C4 -*2 D4\n"}) {
        MusicDefinition m =
            parseMusicDefinition(std::string(head) + line + "end\nsong p\n", "t.music");
        ASSERT_EQ(m.patterns[0].notes.size(), 2u) << line;
        EXPECT_DOUBLE_EQ(m.patterns[0].notes[0].length, 3) << line;
        EXPECT_DOUBLE_EQ(m.patterns[0].notes[1].start, 3) << line;
    }
}

struct NoteCase {
    const char* name;
    double frequency;  // 0: not a note
};

TEST(Music, NoteNames) {
    // Letters may be in either case, so 'bb4' is B flat in octave 4. The octave is required and is
    // a single digit from 0 to 9, which rules out 'C', 'C10' and 'C-1'.
    const NoteCase cases[] = {
        {"A4", 440},      {"a4", 440},    {"C4", 261.626},   {"C#5", 554.365}, {"Eb3", 155.563},
        {"bb4", 466.164}, {"B0", 30.868}, {"G9", 12543.854}, {"H4", 0},        {"C", 0},
        {"C10", 0},       {"C#", 0},      {"Cb", 0},         {"C-1", 0},       {"4", 0}};
    for (const NoteCase& c : cases) {
        double f = 0;
        // The return value alone tells whether the name is a note; the frequency is compared just
        // for the names that are accepted.
        EXPECT_EQ(noteFrequency(c.name, f), c.frequency > 0) << c.name;
        if (c.frequency > 0) {
            EXPECT_NEAR(f, c.frequency, 0.01) << c.name;
        }
    }
}

TEST(Music, SharpsInPatternsAreNotesAndAHashStartingAWordIsAComment) {
    MusicDefinition m = parseMusicDefinition(R"(
        instrument lead   # a comment after a word
          wave square
        end
        pattern p
          lead F#4 C#5+G#5 #the rest is a comment: D4 D4
        end
        song p
    )",
                                             "sharps.music");
    ASSERT_EQ(m.patterns.size(), 1u);
    // F#4 and the two notes of the chord. Had the hash not begun a comment, the two D4 would make
    // it 5 notes and 4 steps.
    ASSERT_EQ(m.patterns[0].notes.size(), 3u);
    EXPECT_NEAR(m.patterns[0].notes[0].frequency, 369.994, 0.01);
    EXPECT_NEAR(m.patterns[0].notes[1].frequency, 554.365, 0.01);
    EXPECT_NEAR(m.patterns[0].notes[2].frequency, 830.609, 0.01);
    EXPECT_DOUBLE_EQ(m.patterns[0].length, 2);
}

// One faulty tune. 'line' counts from 1, or is 0 when the fault belongs to no single line, such as
// a missing song; 'problem' is a part of the message and also names the case.
struct BadMusicCase {
    const char* text;
    int line;
    const char* problem;
};

struct BadMusicTest : ::testing::TestWithParam<BadMusicCase> {};

TEST_P(BadMusicTest, NamesTheFileTheLineAndTheProblem) {
    const BadMusicCase& c = GetParam();
    try {
        // FAIL returns from the test if nothing is thrown. An exception of another type is not
        // caught here and fails the test as well.
        parseMusicDefinition(c.text, "music/bad.music");
        FAIL() << "no error for: " << c.text;
    } catch (const AudioError& e) {
        EXPECT_EQ(e.file(), "music/bad.music");
        EXPECT_EQ(e.line(), c.line) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
}

// Tunes whose rendering would take minutes or gigabytes: a limit of the reader refuses each.
std::string repeated(const std::string& word, int times) {
    std::string out;
    // The space goes before each word, so the result can follow 'i' or 'song' directly.
    for (int i = 0; i < times; ++i) out += " " + word;
    return out;
}
// A step is 16 beats of 3 s, or 48 s. The pattern has 50 * 64 * 256 = 819200 steps, and 64 rounds
// of it last 2516582400 s, a number too large for a 32-bit signed integer.
const std::string kEndlessSong = "tempo 20\nstep 16\ninstrument i\nend\npattern p\ni" +
                                 repeated("C4:256*64", 50) + "\nend\nsong p*64\n";
// 17 * 64 = 1088 entries, over the limit of 1024. At 0.5 s each they last 544 s, so the 600 s
// limit is not what refuses the song.
const std::string kManyEntries =
    "instrument i\nend\npattern p\ni C4\nend\nsong" + repeated("p*64", 17) + "\n";
// 129 * 64 chords of 8 notes are 66048, while 128 words would give exactly the 65536 allowed.
// There is no song line either, so the note count has to be refused while the pattern is read.
const std::string kManyNotes =
    "instrument i\nend\npattern p\ni" + repeated("C4+C4+C4+C4+C4+C4+C4+C4*64", 129) + "\nend\n";
// A step is 0.15 s / 64, so the song's 128 notes are over in 0.3 s and pass the length limit.
// Their decays of 10 s add up to 1280 s by themselves, which is why ringing time needs a limit of
// its own.
const std::string kLongTails =
    "tempo 400\nstep 1/64\ninstrument d\nhold no\ndecay 10\nend\npattern p\nd x*64\nend\n"
    "song p p\n";

#define INSTRUMENT "instrument i\nend\n"
INSTANTIATE_TEST_SUITE_P(
    Music, BadMusicTest,
    ::testing::Values(
        BadMusicCase{"tempo 120\ntemp 90\n", 2, "unknown key 'temp'"},
        BadMusicCase{"tempo 1000\n", 1, "tempo must be 20 to 400"},
        BadMusicCase{"tempo 120\ntempo 90\n", 2, "tempo is set twice (first on line 1)"},
        BadMusicCase{"step 1/0\n", 1, "divides by zero"},
        BadMusicCase{"step quarter\n", 1, "step must be a number"},
        BadMusicCase{"instrument\n", 1, "instrument needs a name"},
        BadMusicCase{"instrument i\nwave square\n", 1, "instrument 'i' is not closed with 'end'"},
        BadMusicCase{"instrument i\nwav square\nend\n", 2, "unknown instrument key 'wav'"},
        BadMusicCase{"instrument i\nfrequency 1\nend\n", 2, "frequency must be 10 to 20000"},
        BadMusicCase{"instrument i\nsustain 0.2\nend\n", 2, "set 'hold no'"},
        BadMusicCase{"instrument i\nhold maybe\nend\n", 2, "hold must be yes or no"},
        BadMusicCase{"instrument i\nhold no\nsustain 0\ndecay 0\nend\n", 5, "has no length"},
        BadMusicCase{INSTRUMENT "instrument i\nend\n", 3, "instrument 'i' is defined twice"},
        BadMusicCase{INSTRUMENT "pattern p\ni C4 H4\nend\nsong p\n", 4, "'H4' is not a note"},
        BadMusicCase{INSTRUMENT "pattern p\ni C4:0\nend\nsong p\n", 4, "the length of 'C4:0'"},
        BadMusicCase{INSTRUMENT "pattern p\ni C4*0\nend\nsong p\n", 4,
                     "the repeat count of 'C4*0'"},
        BadMusicCase{INSTRUMENT "pattern p\ni :2\nend\nsong p\n", 4, "a note is missing"},
        BadMusicCase{INSTRUMENT "pattern p\ni\nend\n", 4, "an instrument followed by notes"},
        BadMusicCase{INSTRUMENT "pattern p\nend\n", 4, "pattern 'p' has no lines"},
        BadMusicCase{INSTRUMENT "pattern p\ni C4 D4\nbass C2 D2\nend\nsong p\n", 5,
                     "unknown instrument 'bass'"},
        BadMusicCase{INSTRUMENT "instrument j\nend\npattern p\ni C4 D4\nj C2\nend\n", 7,
                     "j is 1 step long but i is 2 steps"},
        BadMusicCase{INSTRUMENT "pattern p\ni C4\n", 3, "pattern 'p' is not closed"},
        BadMusicCase{INSTRUMENT "end\n", 3, "'end' without an instrument or pattern"},
        BadMusicCase{INSTRUMENT "pattern p\ni C4\nend\n", 0, "there is no song line"},
        BadMusicCase{INSTRUMENT "pattern p\ni C4\nend\nsong p q\n", 6, "unknown pattern 'q'"},
        BadMusicCase{INSTRUMENT "pattern p\ni C4\nend\nsong p |\n", 6,
                     "nothing follows the loop point"},
        BadMusicCase{INSTRUMENT "pattern p\ni C4\nend\nsong | p | p\n", 6,
                     "more than one loop point"},
        BadMusicCase{INSTRUMENT "pattern p\ni C4\nend\nsong p\nsong p\n", 7, "song is set twice"},
        BadMusicCase{INSTRUMENT "pattern p\ni C4:256\nend\nsong p*64\n", 6, "more than the 600 s"},
        BadMusicCase{kEndlessSong.c_str(), 8, "lasts 2516582400 s"},
        BadMusicCase{kManyEntries.c_str(), 6, "more than 1024 patterns"},
        BadMusicCase{kManyNotes.c_str(), 4, "more than 65536 notes"},
        BadMusicCase{kLongTails.c_str(), 10, "sound for 1293 s together"}),
    testsupport::caseNames([](const BadMusicCase& c) { return c.problem; }));
#undef INSTRUMENT

}  // namespace
