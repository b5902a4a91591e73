/*
 * Checks how a clip's JSON turns into sampled values and a list of events. Both tests parse the
 * same embedded text: one reads its four tracks at several times, the other looks at the events.
 * Tracks are picked by position within their type, so swapping the two float tracks in the text
 * would break the sampling test.
 */
#include "case_names.h"
#include "platform/animation/clip_parser.h"

#include <gtest/gtest.h>

namespace {

using platform::parseClip;

// At 4 samples a second, frame 1 is 0.25 s and frame 2 is 0.5 s. The sprite track has no keys, so
// its three images take one frame each and start at 0, 0.25 and 0.5 s.
const char* kClip = R"({
  "length": 1, "sampleRate": 4,
  "tracks": [
    {"type": "float", "property": "position.x",
     "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 10}, {"time": 1, "value": 0}]},
    {"type": "float", "property": "rotation", "interpolation": "step",
     "keys": [{"time": 0, "value": 0}, {"frame": 2, "value": 90}]},
    {"type": "sprite", "path": "Body", "frames": ["a.svg", "b.svg", "c.svg"]},
    {"type": "bool", "path": "Lock", "property": "BoxCollider.enabled",
     "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]}
  ],
  "events": [{"time": 0.75, "function": "late", "int": 3}, {"frame": 1, "function": "early"}]
})";

struct SampleCase {
    float time;
    float x;         // linear
    float rotation;  // step, switches at frame 2 (0.5 s)
    const char* sprite;
    bool lockEnabled;
};

class AnimClipSampling : public testing::TestWithParam<SampleCase> {};

TEST_P(AnimClipSampling, TracksGiveTheirValueAtTime) {
    const SampleCase& c = GetParam();
    platform::AnimationClip clip = parseClip(kClip, "clip.json");
    EXPECT_NEAR(platform::sampleTrack(clip.floatTracks[0], c.time), c.x, 1e-4);
    EXPECT_FLOAT_EQ(platform::sampleTrack(clip.floatTracks[1], c.time), c.rotation);
    EXPECT_EQ(platform::sampleTrack(clip.spriteTracks[0], c.time), c.sprite);
    EXPECT_EQ(platform::sampleTrack(clip.boolTracks[0], c.time), c.lockEnabled);
}

// Position climbs 20 a second up to 0.5 s, so 0.4999 s gives 9.998 while the step and bool tracks
// still show their first key. At exactly 0.5 s the new key counts. Time 2 is past the length,
// where each track holds its last value.
INSTANTIATE_TEST_SUITE_P(Times, AnimClipSampling,
                         testing::Values(SampleCase{0, 0, 0, "a.svg", true},
                                         SampleCase{0.2f, 4, 0, "a.svg", true},
                                         SampleCase{0.25f, 5, 0, "b.svg", true},
                                         SampleCase{0.4999f, 9.998f, 0, "b.svg", true},
                                         SampleCase{0.5f, 10, 90, "c.svg", false},
                                         SampleCase{0.75f, 5, 90, "c.svg", false},
                                         SampleCase{2, 0, 90, "c.svg", false}),
                         testsupport::caseNames([](const SampleCase& c) {
                             return testsupport::describe("at", c.time);
                         }));

TEST(AnimClip, EventsAreSortedAndKeepTheirArgument) {
    platform::AnimationClip clip = parseClip(kClip, "clip.json");
    ASSERT_EQ(clip.events.size(), 2u);
    EXPECT_EQ(clip.events[0].function, "early");
    EXPECT_FLOAT_EQ(clip.events[0].time, 0.25f);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(clip.events[0].argument));
    EXPECT_EQ(std::get<int>(clip.events[1].argument), 3);
}

}  // namespace
