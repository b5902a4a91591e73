// Every tune the game ships, checked as a player would meet it: it loads, plays over a minute
// before it repeats, never leans on the soft knee, sits at about the boss tune's loudness,
// joins its loop without a click, and is a tune of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/music_definition.h"
#include "platform/audio/music_render.h"

namespace {

namespace fs = std::filesystem;

const fs::path kMusicDir = fs::path(QUIMBY_SOURCE_DIR) / "content" / "music";
constexpr float kKnee = 0.8f;      // where the tunes' soft knee starts rounding the sum off
constexpr float kCeiling = 0.98f;  // what the knee never passes
constexpr double kMinLoopSeconds = 60;
const char* const kReference = "38_boss";

// Tunes played once, not looped, may be short (none today).
const std::set<std::string> kOneShots = {};
struct Tune {
    std::string name;
    platform::MusicDefinition music;
};

struct Rendered {
    platform::AudioClip clip;
    float peak = 0;
    double loopRms = 0;
};

const std::vector<Tune>& tunes() {
    static const std::vector<Tune> all = [] {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(kMusicDir))
            if (entry.path().extension() == ".music") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::vector<Tune> out;
        for (const fs::path& file : files) {
            Tune t;
            t.name = file.stem().string();
            t.music = platform::loadMusicDefinition(file.string());
            out.push_back(std::move(t));
        }
        return out;
    }();
    return all;
}

Rendered render(const Tune& t) {
    Rendered r;
    r.clip = platform::renderMusic(t.music, t.name);
    const std::vector<float>& s = r.clip.samples;
    for (float v : s) r.peak = std::max(r.peak, std::abs(v));
    double sum = 0;
    for (std::size_t i = r.clip.loopStart; i < s.size(); ++i) sum += double(s[i]) * s[i];
    r.loopRms = std::sqrt(sum / double(s.size() - r.clip.loopStart));
    return r;
}

const Tune& reference() {
    for (const Tune& t : tunes())
        if (t.name == kReference) return t;
    throw std::runtime_error("no reference tune");
}

TEST(ShippedMusic, EveryEntryOfTheMusicTableIsThere) {
    std::set<int> entries;
    for (const Tune& t : tunes()) entries.insert(std::stoi(t.name.substr(0, 2)));
    for (int entry = 0; entry <= 39; ++entry) EXPECT_TRUE(entries.count(entry)) << entry;
}

TEST(ShippedMusic, EveryTunePlaysAMinuteOfSectionsBeforeItRepeats) {
    for (const Tune& t : tunes()) {
        if (kOneShots.count(t.name)) continue;
        const double loopStart = t.music.entryStart(t.music.loopEntry);
        EXPECT_GE(t.music.duration() - loopStart, kMinLoopSeconds) << t.name;
        const std::set<std::size_t> looped(t.music.order.begin() + long(t.music.loopEntry),
                                           t.music.order.end());
        EXPECT_GE(looped.size(), 6u) << t.name << ": sections, not one phrase over and over";
    }
}

// The looped part is heard again and again, so nothing of the intro may ring in it (it would
// start in mid-wave there: a click): the clip's loop holds exactly the loop's own notes, as if
// the intro had been silent.
platform::MusicDefinition withSilentIntro(platform::MusicDefinition m) {
    for (std::size_t entry = 0; entry < m.loopEntry; ++entry) {
        platform::MusicPattern rest;
        rest.name = "rest";
        rest.length = m.patterns[m.order[entry]].length;
        m.patterns.push_back(rest);
        m.order[entry] = m.patterns.size() - 1;
    }
    return m;
}

TEST(ShippedMusic, NothingOfTheIntroRingsInTheLoop) {
    for (const Tune& t : tunes()) {
        if (t.music.loopEntry == 0) continue;
        const platform::AudioClip clip = platform::renderMusic(t.music, t.name);
        const platform::AudioClip loop = platform::renderMusic(withSilentIntro(t.music), t.name);
        const std::size_t body = loop.samples.size() - loop.loopStart;
        ASSERT_EQ(clip.samples.size() - clip.loopStart, body) << t.name;
        const std::size_t phase = clip.loopStart - loop.loopStart;  // the intro's ringing
        std::size_t differ = 0;
        for (std::size_t i = 0; i < body; ++i)
            differ += clip.samples[clip.loopStart + i] !=
                      loop.samples[loop.loopStart + (phase + i) % body];
        EXPECT_EQ(differ, 0u) << t.name;
    }
}

// Rendered as the game plays them: no tune leans on the soft knee, each is about as loud as the
// boss tune, and the step from the last sample back to the loop start is no bigger than the
// steps the tune itself makes at its note onsets (the seam adds no click of its own).
TEST(ShippedMusic, RendersUnderTheKneeAtTheBossLoudnessWithoutAClickAtTheSeam) {
    const double boss = render(reference()).loopRms;
    for (const Tune& t : tunes()) {
        const Rendered r = render(t);
        EXPECT_LT(r.peak, kCeiling) << t.name;
        EXPECT_GT(r.peak, 0.2f) << t.name << ": heard at all";
        EXPECT_LT(r.peak, kKnee) << t.name << " leans on the knee";
        EXPECT_GT(r.loopRms, 0.7 * boss) << t.name << " is much quieter than the boss";
        EXPECT_LT(r.loopRms, 1.25 * boss) << t.name << " is much louder than the boss";
        const std::vector<float>& s = r.clip.samples;
        float largest = 0;
        for (std::size_t i = r.clip.loopStart + 1; i < s.size(); ++i)
            largest = std::max(largest, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s[r.clip.loopStart] - s.back()), largest) << t.name << " clicks";
    }
}

// A tune's first voice through the whole song: (step it starts on, pitch).
std::vector<std::pair<long, long>> firstVoice(const platform::MusicDefinition& m) {
    std::vector<std::pair<long, long>> notes;
    double at = 0;
    for (std::size_t index : m.order) {
        const platform::MusicPattern& p = m.patterns[index];
        for (const platform::MusicNote& n : p.notes)
            if (n.instrument == 0)
                notes.emplace_back(std::lround((at + n.start) * 8), std::lround(n.frequency));
        at += p.length;
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

TEST(ShippedMusic, NoTwoTunesShareTheirTune) {
    std::map<std::vector<std::pair<long, long>>, std::string> seen;
    for (const Tune& t : tunes()) {
        const auto [it, fresh] = seen.emplace(firstVoice(t.music), t.name);
        EXPECT_TRUE(fresh) << t.name << " plays the same notes as " << it->second;
    }
}

}  // namespace
