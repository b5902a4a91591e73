// The mix bus never reaches full scale: loud sums are limited smoothly, quiet ones pass as
// they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "audio_test_util.h"
#include "platform/audio/clip_cache.h"
#include "platform/audio/limiter.h"
#include "platform/audio/mixer.h"

using namespace platform;
using audiotest::clipOf;
using audiotest::mixLeft;

namespace {

// A full-scale square wave: the loudest clip there can be.
ClipPtr squareClip(std::size_t period, double seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kAudioSampleRate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = (i / (period / 2)) % 2 == 0 ? 1.0f : -1.0f;
    return clipOf(std::move(s));
}

// Mixes `seconds` in device-sized blocks (an odd size, so blocks and chunks never line up)
// and returns the left channel and the loudest value of the 16-bit output mixed alongside.
struct Rendered {
    std::vector<float> left;
    int loudest16 = 0;
};

Rendered render(Mixer& floats, Mixer& shorts, double seconds) {
    constexpr std::size_t kBlock = 441;
    Rendered r;
    std::vector<float> f(kBlock * 2);
    std::vector<std::int16_t> s(kBlock * 2);
    auto frames = static_cast<std::size_t>(seconds * kAudioSampleRate);
    for (std::size_t done = 0; done < frames; done += kBlock) {
        std::size_t n = std::min(kBlock, frames - done);
        floats.mix(f.data(), n);
        shorts.mix(s.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(f[2 * i], f[2 * i + 1]);
            r.left.push_back(f[2 * i]);
            r.loudest16 = std::max(r.loudest16, std::abs(static_cast<int>(s[2 * i])));
        }
    }
    return r;
}

float peak(const std::vector<float>& v, std::size_t from = 0) {
    float p = 0;
    for (std::size_t i = from; i < v.size(); ++i) p = std::max(p, std::abs(v[i]));
    return p;
}

struct LoudCase {
    const char* name;
    int voices;          // full-scale square waves of different periods, each a source's clip
    float volume;        // of every source
    int oneShots;        // full-scale one-shots on the first source
    float oneShotScale;  // their volume factor (up to 10)
    float master;
};

void PrintTo(const LoudCase& c, std::ostream* os) {
    *os << c.name;
}

struct LoudMix : ::testing::TestWithParam<LoudCase> {};

TEST_P(LoudMix, StaysBelowFullScaleAndStaysLoud) {
    const LoudCase& c = GetParam();
    Mixer floats, shorts;
    for (Mixer* m : {&floats, &shorts}) {
        m->setMasterVolume(c.master);
        SourceId first;
        for (int i = 0; i < c.voices; ++i) {
            SourceId s = m->createSource();
            if (i == 0) first = s;
            m->setClip(s, squareClip(40 + 14 * static_cast<std::size_t>(i), 2.0));
            m->setVolume(s, c.volume);
            m->setPitch(s, i % 3 == 2 ? -1.0f : 1.0f);
            m->setLoop(s, true);
            m->play(s);
        }
        for (int i = 0; i < c.oneShots; ++i)
            m->playOneShot(first, squareClip(90 + 6 * static_cast<std::size_t>(i), 0.3),
                           c.oneShotScale);
    }
    Rendered r = render(floats, shorts, 2.0);
    EXPECT_LT(peak(r.left), 1.0f);
    EXPECT_LT(r.loudest16, 32767);
    // Limited, not muted: the mix still sits close to the top.
    EXPECT_GT(peak(r.left), 0.75f);
}

INSTANTIATE_TEST_SUITE_P(Mixer, LoudMix,
                         ::testing::Values(LoudCase{"twoAtFullVolume", 2, 1, 0, 1, 1},
                                           LoudCase{"thirtyTwoVoices", 32, 1, 0, 1, 1},
                                           LoudCase{"oneShotsAtTenTimes", 1, 1, 32, 10, 1},
                                           LoudCase{"manyQuietAddUp", 24, 0.1f, 8, 1, 1},
                                           LoudCase{"halfMasterStillLoud", 8, 1, 4, 2, 0.5f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(MixerBus, QuietMixesPassUnchanged) {
    // Two sources whose sum swings across everything up to the limiter's threshold.
    const std::size_t n = 2000;
    std::vector<float> a(n), b(n);
    for (std::size_t i = 0; i < n; ++i) {
        float v = kLimiterThreshold * std::sin(static_cast<float>(i) * 0.01f);
        a[i] = 0.25f * v;
        b[i] = 0.75f * v;
    }
    Mixer mixer;
    for (auto& clip : {clipOf(a), clipOf(b)}) {
        SourceId s = mixer.createSource();
        mixer.setClip(s, clip);
        mixer.play(s);
    }
    std::vector<float> got = mixLeft(mixer, n);
    for (std::size_t i = 0; i < n; ++i) ASSERT_NEAR(got[i], a[i] + b[i], 1e-6f) << "frame " << i;
}

TEST(MixerBus, QuietSoundAfterALoudOneComesBackToItsOwnLevel) {
    // A full-scale burst, then a quiet tone on the same bus: the limiter lets go within a
    // fraction of a second and the tone is heard as it is.
    Mixer mixer;
    SourceId loud = mixer.createSource();
    mixer.setClip(loud, squareClip(100, 0.5));
    mixer.setVolume(loud, 1);
    mixer.play(loud);
    SourceId other = mixer.createSource();
    mixer.setClip(other, squareClip(100, 0.5));
    mixer.play(other);
    mixLeft(mixer, 22050);
    SourceId quiet = mixer.createSource();
    std::vector<float> tone(44100);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.3f * std::sin(static_cast<float>(i) * 0.05f);
    mixer.setClip(quiet, clipOf(tone));
    mixer.play(quiet);
    std::vector<float> got = mixLeft(mixer, tone.size());
    for (std::size_t i = 22050; i < tone.size(); ++i)
        ASSERT_NEAR(got[i], tone[i], 1e-4f) << "frame " << i;
    EXPECT_LT(peak(got), 1.0f);
}

TEST(MixerBus, TheGameSoundsTogetherStayBelowFullScale) {
    // The first level's tune at full volume with the loudest sounds of a run on top (spawn,
    // jumps, a heavy landing, a death, the goal), several at once as they happen in play.
    const std::string content = std::string(QUIMBY_SOURCE_DIR) + "/content/";
    ClipPtr music = loadClipFile(content + "music/03_forest_1.music");
    std::vector<ClipPtr> sounds;
    for (const char* f :
         {"hero/sounds/jump.sfx", "hero/sounds/land_heavy.sfx", "hero/sounds/death.sfx",
          "level/goal.sfx", "hero/sounds/dash.sfx", "ui/ninety_nine.sfx"})
        sounds.push_back(loadClipFile(content + f));
    Mixer floats, shorts;
    std::vector<SourceId> hero;
    for (Mixer* m : {&floats, &shorts}) {
        SourceId tune = m->createSource();
        m->setClip(tune, music);
        m->setLoop(tune, true);
        m->play(tune);
        hero.push_back(m->createSource());
    }
    float loudest = 0;
    int loudest16 = 0;
    for (int beat = 0; beat < 8; ++beat) {
        for (std::size_t i = 0; i < 2; ++i) {
            Mixer& m = i == 0 ? floats : shorts;
            for (std::size_t k = 0; k < sounds.size(); ++k)
                if ((beat + k) % 2 == 0) m.playOneShot(hero[i], sounds[k]);
        }
        Rendered r = render(floats, shorts, 1.0);
        loudest = std::max(loudest, peak(r.left));
        loudest16 = std::max(loudest16, r.loudest16);
    }
    EXPECT_LT(loudest, 1.0f);
    EXPECT_LT(loudest16, 32767);
}

TEST(SoftClip, IsExactBelowTheThresholdAndNeverReachesFullScale) {
    for (float x : {0.0f, 0.1f, -0.5f, kLimiterThreshold, -kLimiterThreshold})
        EXPECT_EQ(softClip(x), x) << x;
    float before = softClip(kLimiterThreshold);
    for (float x = kLimiterThreshold; x < 1e6f; x *= 1.01f) {
        float y = softClip(x);
        ASSERT_LT(y, 1.0f) << x;
        ASSERT_GE(y, before) << "rises with its input at " << x;
        ASSERT_EQ(softClip(-x), -y) << x;
        before = y;
    }
    // It joins the straight line without a kink: just above the threshold it is still 1:1.
    EXPECT_NEAR(softClip(kLimiterThreshold + 1e-3f), kLimiterThreshold + 1e-3f, 1e-5f);
}

}  // namespace
