#include <gtest/gtest.h>

#include <cmath>

#include "audio_test_util.h"
#include "case_names.h"
#include "platform/audio/mixer.h"

using namespace platform;
using audiotest::clipOf;
using audiotest::mixLeft;
using audiotest::rampClip;

namespace {

struct MixerFixture : ::testing::Test {
    Mixer mixer;
    SourceId source = mixer.createSource();

    void start(ClipPtr clip, float pitch = 1, bool loop = false) {
        mixer.setClip(source, std::move(clip));
        mixer.setPitch(source, pitch);
        mixer.setLoop(source, loop);
        mixer.play(source);
    }
};

void expectSamples(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-5f) << "frame " << i;
}

// Playback of the ramp 0.01 .. 0.05 (sample i = (i+1)/100) at different pitches.
struct PitchCase {
    const char* name;
    float pitch;
    bool loop;
    std::size_t loopStart;
    std::vector<float> expected;  // the first frames mixed (silence after the end)
    bool playingAfter;
};

struct PitchTest : MixerFixture, ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchTest, PlaysTheExpectedSamples) {
    const PitchCase& c = GetParam();
    start(rampClip(5, c.loopStart), c.pitch, c.loop);
    expectSamples(mixLeft(mixer, c.expected.size()), c.expected);
    EXPECT_EQ(mixer.isPlaying(source), c.playingAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Mixer, PitchTest,
    ::testing::Values(
        PitchCase{"forward", 1, false, 0, {.01f, .02f, .03f, .04f, .05f, 0, 0}, false},
        PitchCase{"backwards", -1, false, 0, {.05f, .04f, .03f, .02f, .01f, 0, 0}, false},
        // Twice the speed: every other sample, the clip lasts half as long.
        PitchCase{"double", 2, false, 0, {.01f, .03f, .05f, 0}, false},
        PitchCase{"doubleBackwards", -2, false, 0, {.05f, .03f, .01f, 0}, false},
        // Half speed interpolates between neighbours; past the last sample it fades to silence.
        PitchCase{"half",
                  0.5f,
                  false,
                  0,
                  {.01f, .015f, .02f, .025f, .03f, .035f, .04f, .045f, .05f, .025f, 0},
                  false},
        PitchCase{"loopWraps",
                  1,
                  true,
                  0,
                  {.01f, .02f, .03f, .04f, .05f, .01f, .02f, .03f, .04f, .05f, .01f},
                  true},
        PitchCase{"loopBackwards", -1, true, 0, {.05f, .04f, .03f, .02f, .01f, .05f, .04f}, true},
        PitchCase{"loopFastWraps", 3, true, 0, {.01f, .04f, .02f, .05f, .03f, .01f}, true},
        // A loop point: the start plays once, then the part from the loop start repeats.
        PitchCase{
            "loopPoint", 1, true, 2, {.01f, .02f, .03f, .04f, .05f, .03f, .04f, .05f, .03f}, true},
        PitchCase{"loopPointBackwards", -1, true, 2, {.05f, .04f, .03f, .05f, .04f, .03f}, true},
        PitchCase{"pausedAtZero", 0, false, 0, {0, 0, 0}, true}),
    testsupport::caseNames([](const PitchCase& c) { return c.name; }));

TEST_F(MixerFixture, PitchTwoHalvesTheDurationReportedHeadless) {
    // One second of clip at pitch 2 is over after half a second of mixer time.
    start(clipOf(std::vector<float>(44100, 0.5f)), 2);
    mixer.advance(0.499);
    EXPECT_TRUE(mixer.isPlaying(source));
    EXPECT_NEAR(mixer.position(source), 0.998, 1e-3);
    mixer.advance(0.002);
    EXPECT_FALSE(mixer.isPlaying(source));
    EXPECT_EQ(mixer.position(source), 0);
}

TEST_F(MixerFixture, HeadlessAdvanceAgreesWithMixing) {
    // The same playback, once mixed and once only advanced, ends at the same place.
    Mixer other;
    SourceId b = other.createSource();
    ClipPtr clip = rampClip(1000, 100);
    for (auto [m, s] : {std::pair{&mixer, source}, std::pair{&other, b}}) {
        m->setClip(s, clip);
        m->setPitch(s, -1.37f);
        m->setLoop(s, true);
        m->play(s);
    }
    mixLeft(mixer, 4321);
    other.advance(4321.0 / 44100);
    EXPECT_NEAR(mixer.position(source), other.position(b), 1e-6);
}

TEST_F(MixerFixture, OneShotsOverlapOnOneSource) {
    start(clipOf({0.1f, 0.1f, 0.1f, 0.1f}));
    mixLeft(mixer, 1);
    mixer.playOneShot(source, clipOf({0.2f, 0.2f}));
    // Scaled by its volume factor; the sum stays below the limiter's threshold, so it is exact.
    mixer.playOneShot(source, clipOf({0.2f}), 2);
    EXPECT_EQ(mixer.oneShotCount(source), 2u);
    EXPECT_TRUE(mixer.isClipPlaying(source)) << "a one-shot must not stop the clip";
    expectSamples(mixLeft(mixer, 4), {0.1f + 0.2f + 0.4f, 0.1f + 0.2f, 0.1f, 0});
    EXPECT_EQ(mixer.oneShotCount(source), 0u);
    EXPECT_FALSE(mixer.isPlaying(source));
}

TEST_F(MixerFixture, OneShotsKeepPlayingWhenTheClipChanges) {
    mixer.playOneShot(source, clipOf({0.25f, 0.25f}));
    mixer.setClip(source, clipOf({0.5f}));
    EXPECT_TRUE(mixer.isPlaying(source));
    EXPECT_FALSE(mixer.isClipPlaying(source));
    expectSamples(mixLeft(mixer, 2), {0.25f, 0.25f});
}

TEST_F(MixerFixture, StopSilencesTheClipAndItsOneShots) {
    start(clipOf(std::vector<float>(100, 0.5f)), 1, true);
    mixer.playOneShot(source, clipOf(std::vector<float>(100, 0.25f)));
    mixLeft(mixer, 10);
    mixer.stop(source);
    EXPECT_FALSE(mixer.isPlaying(source));
    EXPECT_EQ(mixer.position(source), 0);
    expectSamples(mixLeft(mixer, 3), {0, 0, 0});
    mixer.play(source);  // the clip stays set and plays again from its start
    EXPECT_TRUE(mixer.isPlaying(source));
}

struct VolumeCase {
    float master;
    float source;
    float expected;  // gain on a 0.5 sample
};

struct VolumeTest : MixerFixture, ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeTest, MasterAndSourceVolumeScaleTheOutput) {
    const VolumeCase& c = GetParam();
    mixer.setMasterVolume(c.master);
    mixer.setVolume(source, c.source);
    start(clipOf({0.5f, 0.5f}));
    expectSamples(mixLeft(mixer, 1), {c.expected});
}

INSTANTIATE_TEST_SUITE_P(Mixer, VolumeTest,
                         ::testing::Values(VolumeCase{1, 1, 0.5f}, VolumeCase{0.5f, 1, 0.25f},
                                           VolumeCase{1, 0.5f, 0.25f},
                                           VolumeCase{0.5f, 0.5f, 0.125f}, VolumeCase{0, 1, 0},
                                           VolumeCase{1, 0, 0},
                                           // out of range is clamped, not amplified
                                           VolumeCase{3, 2, 0.5f}, VolumeCase{-1, 1, 0},
                                           VolumeCase{1, std::nanf(""), 0}),
                         testsupport::caseNames([](const VolumeCase& c) {
                             return testsupport::describe("master", c.master, "source", c.source);
                         }));

TEST_F(MixerFixture, LoudSumsStayBelowFullScaleAndBothChannelsCarryTheSound) {
    // 0.75 + 0.75 is past full scale: the output is limited just short of it, not cut at it.
    Mixer& m = mixer;
    SourceId other = m.createSource();
    m.setClip(other, clipOf({0.75f, -0.75f}));
    m.play(other);
    start(clipOf({0.75f, -0.75f}));
    std::int16_t out[4];
    m.mix(out, 2);
    EXPECT_EQ(out[0], out[1]);
    EXPECT_EQ(out[2], out[3]);
    for (std::int16_t v : out) {
        EXPECT_LT(std::abs(v), 32767);
        EXPECT_GT(std::abs(v), 30000);
    }
    EXPECT_GT(out[0], 0);
    EXPECT_LT(out[2], 0);
}

TEST_F(MixerFixture, StaleHandlesAreIgnored) {
    start(clipOf({0.5f, 0.5f}));
    mixer.destroySource(source);
    SourceId reused = mixer.createSource();  // takes the freed slot
    EXPECT_EQ(reused.index, source.index);
    EXPECT_FALSE(mixer.exists(source));
    mixer.play(source);
    mixer.setVolume(source, 0.1f);
    EXPECT_FALSE(mixer.isPlaying(source));
    EXPECT_FALSE(mixer.isPlaying(reused));
    EXPECT_EQ(mixer.volume(reused), 1.0f);
    EXPECT_EQ(mixer.sourceCount(), 1u);
    expectSamples(mixLeft(mixer, 1), {0});
}

TEST_F(MixerFixture, PositionCanBeReadAndSet) {
    start(clipOf(std::vector<float>(44100, 0.1f)));
    mixer.advance(0.25);
    EXPECT_NEAR(mixer.position(source), 0.25, 1e-4);
    mixer.setPosition(source, 0.9);
    mixer.advance(0.05);
    EXPECT_NEAR(mixer.position(source), 0.95, 1e-4);
    mixer.setPosition(source, 5);  // clamped to the clip
    mixer.advance(0.001);
    EXPECT_FALSE(mixer.isPlaying(source));
}

}  // namespace
