/*
 * Takes sound definitions written as text through the parser and the synthesizer and judges what
 * comes out. The render helper joins the two steps, and the clips are then measured by length, by
 * upward zero crossings for pitch, by roughness for high frequencies and by loudness. Tables of
 * cases cover pitch shaping and refused texts, where the error has to carry the file, the line and
 * the problem. One test also reads the .sfx files under the content folder, so a change to a
 * shipped sound can make it fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "case_names.h"
#include "platform/audio/audio_error.h"
#include "platform/audio/definition_text.h"
#include "platform/audio/sound_definition.h"
#include "platform/audio/sound_synth.h"

using namespace platform;

namespace {

AudioClip render(const std::string& text) {
    return renderSound(parseSoundDefinition(text, "test.sfx"));
}

// Upward zero crossings: one per period of a clean tone.
int periods(const std::vector<float>& s) {
    // The loop starts at 1 because each sample is compared with the one before it, so an empty or
    // one-sample clip gives 0. Counting a previous value of exactly 0 as below lets a sine that
    // starts at 0 have its first period counted.
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] <= 0 && s[i] > 0) ++n;
    return n;
}

TEST(SoundDefinition, ParsesEveryKindOfLine) {
    // The text mixes the forms a line may take: a whole-line comment, a blank line, a comment
    // after a value, a carriage return before the newline, a leading tab and an exponent. Decay is
    // left out on purpose, so that its default can be checked below.
    SoundDefinition s = parseSoundDefinition(
        "# a jump\n"
        "wave triangle\n"
        "\n"
        "frequency 330   # Hz\n"
        "slide -2.5\r\n"
        "\tattack 0.01\n"
        "sustain 1e-1\n"
        "duty 0.25\n"
        "seed 42\n",
        "jump.sfx");
    EXPECT_EQ(s.wave, Waveform::Triangle);
    EXPECT_DOUBLE_EQ(s.frequency, 330);
    EXPECT_DOUBLE_EQ(s.slide, -2.5);
    EXPECT_DOUBLE_EQ(s.attack, 0.01);
    EXPECT_DOUBLE_EQ(s.sustain, 0.1);
    EXPECT_DOUBLE_EQ(s.decay, 0.2);  // not given: the documented default
    EXPECT_DOUBLE_EQ(s.duty, 0.25);
    EXPECT_EQ(s.seed, 42u);
}

TEST(SoundSynth, RendersToTheLengthOfTheEnvelope) {
    AudioClip clip = render("attack 0.05\nsustain 0.25\ndecay 0.2\n");
    EXPECT_EQ(clip.sampleRate, kAudioSampleRate);
    // 0.05 + 0.25 + 0.2 is 0.5 s, which at 44100 samples a second is 22050 samples.
    EXPECT_EQ(clip.samples.size(), 22050u);
    EXPECT_NEAR(clip.duration(), 0.5, 1e-9);
    // ASSERT stops at the first sample out of range, where EXPECT would print a failure for each
    // one.
    for (float v : clip.samples) ASSERT_LE(std::abs(v), 1.0f);
}

TEST(SoundSynth, ASlideBelowTheMinimumFrequencyEndsTheSound) {
    // 800 Hz falling two octaves a second passes 200 Hz after one second.
    AudioClip clip = render("frequency 800\nslide -2\nmin_frequency 200\nsustain 3\n");
    EXPECT_NEAR(clip.duration(), 1.0, 1e-3);
}

// A sound is made on the clip worker, but its length is known at load: it must be the one the
// synthesis gives, for the shipped sounds and for every way a sound can end early.
TEST(SoundSynth, TheLengthKnownBeforeRenderingIsTheRenderedOne) {
    // Each text reaches its length differently. With slide 1 and delta_slide -8 the pitch first
    // rises, then falls through 300 Hz after about 0.47 s. In the repeat case a slide of -3 would
    // need about 0.25 s to fall from 500 to 300 Hz, but it starts over every 0.2 s at about 330
    // Hz, so the envelope sets the length.
    std::vector<std::pair<std::string, std::string>> sounds = {
        {"envelope", "attack 0.05\nsustain 0.25\ndecay 0.2\n"},
        {"min frequency", "frequency 800\nslide -2\nmin_frequency 200\nsustain 3\n"},
        {"rising, never below", "frequency 300\nslide 1\nmin_frequency 200\nsustain 0.5\n"},
        {"delta slide turns it down",
         "frequency 400\nslide 1\ndelta_slide -8\nmin_frequency 300\nsustain 2\n"},
        {"repeat starts the slide over",
         "frequency 500\nslide -3\nmin_frequency 300\nrepeat 0.2\nsustain 1\n"},
        {"vibrato after the test", "frequency 300\nvibrato_depth 0.5\nmin_frequency 290\n"}};
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(QUIMBY_SOURCE_DIR) + "/content"))
        if (entry.path().extension() == ".sfx")
            sounds.emplace_back(entry.path().string(), readDefinitionFile(entry.path().string()));
    // Six cases are written out above, so passing 10 takes at least five .sfx files. Without this
    // check a wrong content path that still exists would leave the shipped sounds untested
    // unnoticed.
    ASSERT_GT(sounds.size(), 10u);
    for (const auto& [name, text] : sounds) {
        SoundDefinition sound = parseSoundDefinition(text, name);
        // soundLength has to agree to the exact sample, not within a tolerance, so a change to
        // when the synthesis stops must be made in both.
        EXPECT_EQ(soundLength(sound), renderSound(sound).samples.size()) << name;
    }
}

TEST(SoundSynth, SameDefinitionSameSamplesAndTheSeedChangesNoise) {
    const std::string noise = "wave noise\nfrequency 2000\nsustain 0.2\n";
    EXPECT_EQ(render(noise).samples, render(noise).samples);
    EXPECT_NE(render(noise + "seed 7\n").samples, render(noise).samples);
}

// Pitch shaping heard as the number of periods in one second of a sine.
struct PitchShapeCase {
    const char* name;
    const char* keys;
    // A fraction, because it comes from integrating the frequency over one second; the count in
    // the clip is whole.
    double periods;
};

struct PitchShapeTest : ::testing::TestWithParam<PitchShapeCase> {};

TEST_P(PitchShapeTest, CountsThePeriodsTheKeysAskFor) {
    // The case's keys are appended to this base, so they must not name a key already in it:
    // setting a key twice is an error. Sustain 1 with decay 0 makes the clip about a second long,
    // which lets periods be read as an average frequency in Hz.
    AudioClip clip = render(
        std::string("wave sine\nfrequency 441\nsustain 1\ndecay 0\nvolume 1\n") + GetParam().keys);
    // The margin of 2 covers the period cut off at either end and the rounding of the expected
    // value.
    EXPECT_NEAR(periods(clip.samples), GetParam().periods, 2);
}

// An octave jump halfway gives 0.5 * 441 + 0.5 * 882 = 661.5 periods. The repeat case gives the
// same, as each 0.25 s is half low and half high; if the arpeggio did not start over, the count
// would be near 827.
INSTANTIATE_TEST_SUITE_P(
    SoundSynth, PitchShapeTest,
    ::testing::Values(PitchShapeCase{"steady", "", 441},
                      // 441 * 2^t over a second: 441 / ln 2 periods
                      PitchShapeCase{"slideUpAnOctave", "slide 1\n", 636.2},
                      // the slide grows from 0 to 2 oct/s: 441 * 2^(t^2), integrated
                      PitchShapeCase{"deltaSlide", "delta_slide 2\n", 568.1},
                      PitchShapeCase{"arpeggioOctaveHalfway", "arpeggio 12\narpeggio_time 0.5\n",
                                     661.5},
                      // the octave jump happens again in every 0.25 s repeat
                      PitchShapeCase{"repeatRestartsArpeggio",
                                     "arpeggio 12\narpeggio_time 0.125\nrepeat 0.25\n", 661.5}),
    testsupport::caseNames([](const PitchShapeCase& c) { return c.name; }));

double roughness(const std::vector<float>& s) {
    // Mean step between neighbouring samples. High frequencies make large steps, so a lowpass
    // shows up here. The clip must not be empty, or the division gives NaN and the comparisons
    // fail.
    double sum = 0;
    for (std::size_t i = 1; i < s.size(); ++i) sum += std::abs(s[i] - s[i - 1]);
    return sum / static_cast<double>(s.size());
}

double loudness(const std::vector<float>& s) {
    // Root mean square of the samples, widened to double before squaring so that a long sum keeps
    // its precision. It shares the need for a clip that is not empty.
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(SoundSynth, FiltersRemoveTheirSideOfTheSpectrum) {
    // Each filter gets a source that lies mostly on the side it removes: fast noise for the
    // lowpass at 400 Hz, a 100 Hz sine for the highpass at 2000 Hz.
    const std::string noise = "wave noise\nfrequency 8000\nsustain 0.5\n";
    EXPECT_LT(roughness(render(noise + "lowpass 400\n").samples),
              roughness(render(noise).samples) / 4);
    const std::string hum = "wave sine\nfrequency 100\nsustain 0.5\n";
    EXPECT_LT(loudness(render(hum + "highpass 2000\n").samples),
              loudness(render(hum).samples) / 10);
}

struct BadSoundCase {
    const char* text;
    // 0 stands for an error of the sound as a whole, one that no single line causes; the message
    // then has no line number after the file name.
    int line;
    const char* problem;  // a part of the message
};

struct BadSoundTest : ::testing::TestWithParam<BadSoundCase> {};

TEST_P(BadSoundTest, NamesTheFileTheLineAndTheProblem) {
    const BadSoundCase& c = GetParam();
    try {
        parseSoundDefinition(c.text, "sounds/bad.sfx");
        // FAIL leaves the test at once, and the handler takes only AudioError, so an exception of
        // another type also fails the case.
        FAIL() << "no error for: " << c.text;
    } catch (const AudioError& e) {
        EXPECT_EQ(e.file(), "sounds/bad.sfx");
        EXPECT_EQ(e.line(), c.line) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        std::string prefix =
            c.line > 0 ? "sounds/bad.sfx:" + std::to_string(c.line) + ": " : "sounds/bad.sfx: ";
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the prefix.
        EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    SoundDefinition, BadSoundTest,
    ::testing::Values(
        BadSoundCase{"wave square\nfrequncy 440\n", 2, "unknown key 'frequncy'"},
        BadSoundCase{"wave organ\n", 1, "wave must be square, saw, sine, noise or triangle"},
        BadSoundCase{"frequency high\n", 1, "frequency must be a number, not 'high'"},
        BadSoundCase{"frequency 440Hz\n", 1, "must be a number"},
        BadSoundCase{"frequency nan\n", 1, "must be a number"},
        BadSoundCase{"frequency 5\n", 1, "frequency must be 10 to 20000, not 5"},
        BadSoundCase{"\n\nvolume 1.5\n", 3, "volume must be 0 to 1"},
        BadSoundCase{"decay -1\n", 1, "decay must be 0 to 10"},
        BadSoundCase{"duty 1\n", 1, "duty must be 0.01 to 0.99"},
        BadSoundCase{"seed -3\n", 1, "seed must be 0 to 4294967295"},
        BadSoundCase{"seed 1.5\n", 1, "seed must be a whole number"},
        BadSoundCase{"attack\n", 1, "attack needs exactly one value"},
        BadSoundCase{"attack 0.1 0.2\n", 1, "attack needs exactly one value"},
        BadSoundCase{"slide 1\n# more\nslide 2\n", 3, "slide is set twice (first on line 1)"},
        BadSoundCase{"sustain 0\ndecay 0\n", 0, "the sound has no length"},
        BadSoundCase{"arpeggio 7\n", 1, "arpeggio needs arpeggio_time"},
        BadSoundCase{"frequency 300\nmin_frequency 300\n", 2,
                     "min_frequency must be below frequency"}),
    testsupport::caseNames([](const BadSoundCase& c) { return c.problem; }));

}  // namespace

TEST(SoundSynth, PitchSlidFarPastHearingStaysFinite) {
    for (const char* wave : {"sine", "noise"}) {
        // 100 octaves a second for 20 s is 2000 octaves, while a double overflows near 2^1024. An
        // unbounded frequency would therefore turn infinite about halfway through and could spread
        // NaN into the samples.
        SoundDefinition s = parseSoundDefinition(
            std::string("wave ") + wave +
                "\nslide 100\nsustain 10\ndecay 10\nvibrato_depth 1\nvibrato_speed 0.75\n",
            "s.sfx");
        for (float v : renderSound(s).samples) ASSERT_TRUE(std::isfinite(v)) << wave;
    }
}
