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
// Older tunes that still lean on the knee and play louder than the rest, until they are
// softened (their file's own `volume`).
const std::set<std::string> kLoudOlderTunes = {"01_intro", "02_credits", "39_outro"};

// Tunes whose intro still rings into the loop (see the check below), until they leave a
// breath before their loop point.
const std::set<std::string> kIntroRingsIntoLoop = {"01_intro", "38_boss"};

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

// What rings past the loop point is heard again at every loop, starting in mid-wave: a
// click. So the notes of an intro end early enough for their release to fade out before the
// loop point.
TEST(ShippedMusic, NothingOfTheIntroRingsIntoTheLoop) {
    for (const Tune& t : tunes()) {
        if (kIntroRingsIntoLoop.count(t.name)) continue;
        const platform::MusicDefinition& m = t.music;
        const double loopStart = m.entryStart(m.loopEntry);
        for (std::size_t entry = 0; entry < m.loopEntry; ++entry) {
            for (const platform::MusicNote& n : m.patterns[m.order[entry]].notes) {
                const platform::MusicInstrument& in = m.instruments[n.instrument];
                const double start = m.entryStart(entry) + n.start * m.stepSeconds();
                const double end =
                    in.hold ? start + n.length * m.stepSeconds() + in.sound.decay
                            : start + in.sound.attack + in.sound.sustain + in.sound.decay;
                EXPECT_LE(end, loopStart + 1e-9) << t.name << ": " << in.name << " at " << start
                                                 << " s rings to " << end << " s";
            }
        }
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
        if (!kLoudOlderTunes.count(t.name)) {
            EXPECT_LT(r.peak, kKnee) << t.name << " leans on the knee";
            EXPECT_GT(r.loopRms, 0.7 * boss) << t.name << " is much quieter than the boss";
            EXPECT_LT(r.loopRms, 1.25 * boss) << t.name << " is much louder than the boss";
        }
        if (kIntroRingsIntoLoop.count(t.name)) continue;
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
