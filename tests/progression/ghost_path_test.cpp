// The ghost file's bytes: a path reads back as it was written, and a file that is damaged,
// truncated, foreign or absurd is refused with a reason, never read into a path.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "case_names.h"
#include "progression/ghostPath.h"

namespace {

using quimby::ghost::Path;
using quimby::ghost::Sample;
using Bytes = std::vector<std::uint8_t>;

// Used both as the scene written into run() and as the scene decode() expects, so a case is
// refused for its scene only if it changes the name.
constexpr const char* kScene = "nivel_1";

// A run of one second at 10 samples a second: the hero walks right, turns, jumps.
Path run() {
    Path p;
    p.sceneName = kScene;
    p.sampleRate = 10;
    p.bestTime = 1.0f;
    // The two names take table entries 0 and 1. The damage cases count on this when they empty
    // sprites[1] or name sprite 7.
    const std::uint16_t idle = p.spriteIndex("hero/sprites/idle_0.svg");
    const std::uint16_t walk = p.spriteIndex("hero/sprites/walk_1.svg");
    // Eleven samples, not ten: both ends of the second are recorded, so the duration is 10 steps /
    // 10 per second = 1.0, equal to bestTime.
    for (int k = 0; k <= 10; ++k) {
        Sample s;
        s.x = 0.5f * static_cast<float>(k);
        s.y = k > 6 ? 1.25f : 0.5f;
        s.flipX = k > 8;
        // Sample 5 has no sprite at all, so that writing and reading back covers that value too.
        s.sprite = k == 0 ? idle : (k == 5 ? quimby::ghost::kNoSprite : walk);
        p.samples.push_back(s);
    }
    return p;
}

TEST(GhostPath, ReadsBackWhatWasWritten) {
    const Path written = run();
    ASSERT_EQ(written.sprites.size(), 2u);
    const quimby::ghost::Decoded read =
        quimby::ghost::decode(quimby::ghost::encode(written), kScene);
    ASSERT_TRUE(read.path) << read.problem;
    EXPECT_EQ(*read.path, written);
    EXPECT_DOUBLE_EQ(read.path->duration(), 1.0);
}

TEST(GhostPath, TheSpriteTableKeepsEachFrameOnce) {
    Path p;
    EXPECT_EQ(p.spriteIndex("a.svg"), 0);
    EXPECT_EQ(p.spriteIndex("b.svg"), 1);
    EXPECT_EQ(p.spriteIndex("a.svg"), 0);
    // An empty name takes no place in the table.
    EXPECT_EQ(p.spriteIndex(""), quimby::ghost::kNoSprite);
    // With the two names above this asks for 300 entries. The table must stop at its limit, and a
    // new name after that gets kNoSprite instead of an index.
    for (int i = 2; i < 300; ++i) p.spriteIndex("s" + std::to_string(i));
    EXPECT_EQ(p.sprites.size(), quimby::ghost::kMaxSprites);
    EXPECT_EQ(p.spriteIndex("one too many"), quimby::ghost::kNoSprite);
}

// The bytes come from a function so that they are built when the case runs, not while the cases
// are being registered.
struct Damage {
    std::string what;
    std::function<Bytes()> bytes;
    std::string problem;  // a part of the reason given
};

// The damage is done before encoding, so the checksum fits and only the checks on the content can
// refuse it. This needs encode() to write absurd values just as they are given.
Bytes encoded(const std::function<void(Path&)>& change) {
    Path p = run();
    change(p);
    return quimby::ghost::encode(p);
}

// The finished bytes are changed and the checksum is left as it was. Most such cases end in "bad
// checksum", but a wrong first byte or version must be reported as such, so those are checked
// before it.
Bytes bytesOf(const std::function<void(Bytes&)>& change) {
    Bytes b = quimby::ghost::encode(run());
    change(b);
    return b;
}

// The bytes changed, then given a good checksum again, so that the reader looks past it.
Bytes mended(const std::function<void(Bytes&)>& change) {
    Bytes b = quimby::ghost::encode(run());
    // The last four bytes are the checksum. They are cut off first, so that for the change the end
    // of the bytes is the end of the samples.
    b.resize(b.size() - 4);
    change(b);
    const std::uint32_t sum = quimby::ghost::checksum(b);
    // The checksum goes in lowest byte first: 0x11223344 is written as 44 33 22 11.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
    return b;
}

// Where the first sample starts: the layout's header, then the sprite table.
std::size_t firstSample(const Path& p) {
    // For run() the fixed part and the 7 letters of "nivel_1" come to 29 bytes; the two sprite
    // names of 23 letters add 25 each, so the first sample starts at 79. This must be kept in step
    // with the layout encode() writes.
    std::size_t at = 4 + 2 + 2 + p.sceneName.size() + 4 + 4 + 4 + 2;
    for (const std::string& s : p.sprites) at += 2 + s.size();
    return at;
}

// Every ordered comparison with NaN is false, so a range check that asks only "below the least or
// above the most" lets it through. That is why it has cases of its own beside the values out of
// range.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class GhostDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(GhostDamage, IsRefusedWithAReason) {
    const quimby::ghost::Decoded read = quimby::ghost::decode(GetParam().bytes(), kScene);
    EXPECT_FALSE(read.path);
    // The reason is compared as well, to prove that the intended check refused the bytes and not
    // an earlier one.
    EXPECT_NE(read.problem.find(GetParam().problem), std::string::npos) << read.problem;
}

// One sample takes 11 bytes, so cutting or adding 11 shifts the count by exactly one whole sample.
// The flags follow the two 4-byte coordinates, hence the 8 added to the first sample's start.
// Cases that must get past the checksum use encoded() or mended(); those that should trip it use
// bytesOf().
INSTANTIATE_TEST_SUITE_P(
    Cases, GhostDamage,
    ::testing::Values(
        Damage{"empty", [] { return Bytes{}; }, "too short"},
        Damage{"magic only",
               [] {
                   // The four bytes are the right beginning, so it is the length that gets this
                   // refused.
                   return Bytes{'Q', 'G', 'S', 'T'};
               },
               "too short"},
        Damage{"another format", [] { return bytesOf([](Bytes& b) { b[0] = 'P'; }); },
               "not a ghost file"},
        Damage{"a later version", [] { return bytesOf([](Bytes& b) { b[4] = 2; }); },
               "version 2, expected 1"},
        Damage{"last byte cut", [] { return bytesOf([](Bytes& b) { b.pop_back(); }); },
               "bad checksum"},
        Damage{"cut in the header", [] { return bytesOf([](Bytes& b) { b.resize(12); }); },
               "bad checksum"},
        Damage{"a sample byte flipped",
               [] { return bytesOf([](Bytes& b) { b[b.size() - 9] ^= 1; }); }, "bad checksum"},
        Damage{"bytes added", [] { return bytesOf([](Bytes& b) { b.push_back(0); }); },
               "bad checksum"},
        Damage{"another scene's", [] { return encoded([](Path& p) { p.sceneName = "nivel_2"; }); },
               "made in scene 'nivel_2'"},
        Damage{"a scene name too long",
               [] { return encoded([](Path& p) { p.sceneName.assign(300, 'n'); }); },
               "scene name too long"},
        Damage{"no samples", [] { return encoded([](Path& p) { p.samples.clear(); }); },
               "0 samples"},
        Damage{"more samples than the time allows",
               [] { return encoded([](Path& p) { p.samples.resize(200); }); }, "200 samples"},
        Damage{"a sample rate of 0", [] { return encoded([](Path& p) { p.sampleRate = 0; }); },
               "sample rate"},
        Damage{"a sample rate of 1000",
               [] { return encoded([](Path& p) { p.sampleRate = 1000; }); }, "sample rate"},
        Damage{"a sample rate not a number",
               [] { return encoded([](Path& p) { p.sampleRate = kNaN; }); }, "sample rate"},
        Damage{"a best time not a number",
               [] { return encoded([](Path& p) { p.bestTime = kNaN; }); }, "best time"},
        Damage{"a best time below 0", [] { return encoded([](Path& p) { p.bestTime = -1; }); },
               "best time"},
        Damage{"a best time no chronometer counts",
               [] { return encoded([](Path& p) { p.bestTime = 5000; }); }, "best time"},
        Damage{"a position not a number",
               [] { return encoded([](Path& p) { p.samples[3].y = kNaN; }); },
               "sample 3 out of the world"},
        Damage{"a position far out", [] { return encoded([](Path& p) { p.samples[4].x = 1e9f; }); },
               "sample 4 out of the world"},
        Damage{"a sprite beyond the table",
               [] { return encoded([](Path& p) { p.samples[2].sprite = 7; }); },
               "sample 2 names no sprite"},
        Damage{"an empty sprite name",
               [] { return encoded([](Path& p) { p.sprites[1].clear(); }); }, "bad sprite name"},
        Damage{"a sample missing", [] { return mended([](Bytes& b) { b.resize(b.size() - 11); }); },
               "size does not match its sample count"},
        Damage{"a sample too many",
               [] { return mended([](Bytes& b) { b.insert(b.end(), 11, 0); }); },
               "size does not match its sample count"},
        Damage{"unknown flags",
               [] { return mended([](Bytes& b) { b[firstSample(run()) + 8] = 2; }); },
               "sample 0 bad flags"},
        Damage{"too many sprites",
               [] { return encoded([](Path& p) { p.sprites.resize(400, "x.svg"); }); },
               "too many sprites"}),
    testsupport::caseNames([](const Damage& d) { return d.what; }));

struct PoseCase {
    double elapsed;
    bool shown;
    float x;
    float y;
    bool flipX;
};

TEST(GhostPath, PosesLieBetweenTheSamplesAroundTheTime) {
    const Path p = run();
    // Positions are blended in a straight line. At 0.65 s and 10 samples a second the time is
    // halfway between samples 6 and 7: x is 3.0 + 0.5 * 0.5 = 3.25 and y is 0.5 + 0.5 * 0.75 =
    // 0.875. At exactly 1.0 the last sample must show although none follows it to blend with.
    const PoseCase cases[] = {
        {-0.01, false, 0, 0, false},  // before the start
        {0.0, true, 0.0f, 0.5f, false},
        {0.05, true, 0.25f, 0.5f, false},    // halfway between the first two
        {0.65, true, 3.25f, 0.875f, false},  // halfway up the jump
        {0.95, true, 4.75f, 1.25f, true},    // facing the earlier sample's way
        {1.0, true, 5.0f, 1.25f, true},      // the last sample
        {1.01, false, 0, 0, false},          // the path is over
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.elapsed);
        const auto pose = quimby::ghost::poseAt(p, c.elapsed);
        ASSERT_EQ(pose.has_value(), c.shown);
        // Times outside the path end here, since there is no pose to compare.
        if (!pose) continue;
        // A small tolerance is needed because times such as 0.65 have no exact binary form.
        EXPECT_NEAR(pose->x, c.x, 1e-4f);
        EXPECT_NEAR(pose->y, c.y, 1e-4f);
        EXPECT_EQ(pose->flipX, c.flipX);
    }
    // A path without samples has no pose, not even at time 0.
    EXPECT_FALSE(quimby::ghost::poseAt(Path{}, 0));
}

}  // namespace
