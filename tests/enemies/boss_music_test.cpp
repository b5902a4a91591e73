// The boss fight's music as shipped: a real track that runs over a minute before it repeats
// and never leans on the soft knee that keeps loud mixes from clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/audio/music_definition.h"
#include "platform/audio/music_render.h"

namespace {

const std::string kBossMusic = std::string(QUIMBY_SOURCE_DIR) + "/content/music/38_boss.music";
constexpr double kRate = 44100;
constexpr float kKnee = 0.8f;  // where the tunes' soft knee starts rounding the sum off

TEST(BossMusic, RunsOverAMinuteOfSectionsBeforeItRepeats) {
    const platform::MusicDefinition m = platform::loadMusicDefinition(kBossMusic);
    const double loopStart = m.entryStart(m.loopEntry);
    EXPECT_GT(loopStart, 0) << "an intro heard once";
    EXPECT_GE(m.duration() - loopStart, 60) << "the looped part lasts a minute";
    std::set<std::size_t> looped(m.order.begin() + static_cast<long>(m.loopEntry), m.order.end());
    EXPECT_GE(looped.size(), 12u) << "sections, not one phrase over and over";
}

TEST(BossMusic, StaysUnderTheKneeAndNeverFallsSilent) {
    const platform::AudioClip clip =
        platform::renderMusic(platform::loadMusicDefinition(kBossMusic));
    float top = 0;
    for (float v : clip.samples) top = std::max(top, std::abs(v));
    EXPECT_LT(top, kKnee) << "the mix leans on the knee";
    EXPECT_GT(top, 0.5f) << "loud enough for a boss";
    // Every second after the first carries the drive: no silent hole in the fight.
    const std::size_t second = static_cast<std::size_t>(kRate);
    for (std::size_t at = second; at + second <= clip.samples.size(); at += second) {
        double sum = 0;
        for (std::size_t i = at; i < at + second; ++i)
            sum += double(clip.samples[i]) * clip.samples[i];
        EXPECT_GT(std::sqrt(sum / double(second)), 0.02) << "second " << at / second;
    }
}

}  // namespace
