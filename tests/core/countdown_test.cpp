/*
 * Checks the ticking countdown by listening to its sound rather than by looking into the
 * component. Each clip is a constant level of its own, so the mixed output shows both when a tick
 * starts and which clip it plays. The fixture builds a countdown, steps the world frame by frame
 * and turns each rise from silence into a recorded tick. Between the cases of a test, restart must
 * clear the old entity, the log and the listening state, because one world serves them all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/countdown.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A short clip of one constant level, so the mix tells which clip started.
platform::ClipPtr levelClip(float level) {
    auto clip = std::make_shared<platform::AudioClip>();
    // The clip has to end well before the next tick, 0.5 s later, or there would be no silence
    // between two ticks to tell them apart.
    clip->samples.assign(platform::kAudioSampleRate / 20, level);  // 0.05 s
    return clip;
}

struct Tick {
    double at;
    int clip;
};

struct CountdownTest : ::testing::Test {
    platform::World world;
    // Must stay below world, because members are initialised in the order they are declared and
    // this one uses it.
    platform::AudioSystem& audio = world.addSystem<platform::AudioSystem>();
    quimby::countdown* ticker = nullptr;
    // The level heard in the previous frame; kept between calls of run so that a sound still
    // playing is not counted twice.
    float lastLevel = 0;

    void SetUp() override {
        platform::setLogEcho(false);
        platform::clearLog();
    }
    void TearDown() override { platform::setLogEcho(true); }

    void make(int clips, int firstIndex = 0) {
        platform::Entity* e = world.createEntity("Countdown");
        auto* source = e->addComponent<platform::AudioSource>();
        // Keeps the source silent until the countdown plays something.
        source->playOnAwake = false;
        ticker = e->addComponent<quimby::countdown>();
        ticker->audioSource = source;
        for (int i = 0; i < clips; ++i) ticker->sonidos.push_back(levelClip(0.1f * (i + 1)));
        ticker->indiceSonidoActual = firstIndex;
    }

    // Steps `frames` frames and returns each tick that started, with the clip it played.
    std::vector<Tick> run(int frames) {
        std::vector<Tick> ticks;
        for (int i = 0; i < frames; ++i) {
            world.step(kFrame);
            float stereo[2] = {0, 0};
            audio.mixer().mix(stereo, 1);
            // Only the step from silence to sound counts, so a clip that lasts several frames
            // gives one tick.
            if (stereo[0] > 1e-4f && lastLevel <= 1e-4f)
                ticks.push_back({world.time().gameTime(), clipOf(stereo[0])});
            lastLevel = stereo[0];
        }
        return ticks;
    }

    // Clip i plays at level 0.1 * (i + 1) and the mix scales every level alike; the first tick
    // (clip 0) gives the scale.
    int clipOf(float mixed) {
        // With clip 0 as the unit, clip 2 is mixed three times as loud: the ratio rounds to 3,
        // less 1 is 2.
        if (unit == 0) unit = mixed;
        return static_cast<int>(std::lround(mixed / unit)) - 1;
    }
    float unit = 0;

    void restart(int clips, int firstIndex = 0) {
        if (platform::Entity* old = world.findByName("Countdown")) world.destroy(old);
        // Lets the old countdown go before the log is cleared, so that only lines of the new one
        // are found.
        world.step(kFrame);
        platform::clearLog();
        lastLevel = 0;
        unit = 0;
        make(clips, firstIndex);
    }
};

TEST_F(CountdownTest, PlaysTheClipsInOrderEveryHalfSecondOfGameTime) {
    struct Case {
        int clips;
        std::vector<int> order;
    };
    const Case cases[] = {
        {3, {0, 1, 2, 0, 1, 2, 0}},
        {1, {0, 0, 0, 0, 0, 0, 0}},
        {2, {0, 1, 0, 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.clips) + " clips");
        restart(c.clips);
        // The extra 0.1 s makes room for the tick at 3 s, which gives seven in all.
        std::vector<Tick> ticks = run(static_cast<int>(3.1 / kFrame));  // 0 s to 3 s
        std::vector<int> order;
        for (const Tick& t : ticks) order.push_back(t.clip);
        EXPECT_EQ(order, c.order);
        // Each tick is measured from the first, so small errors would add up and show: tick 6 must
        // come 3.0 s after it, within one frame.
        for (std::size_t i = 1; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i].at - ticks[0].at, 0.5 * i, kFrame + 1e-9) << "tick " << i;

        // Game time stands still at time scale 0, and so do the ticks.
        world.time().timeScale = 0;
        // Sixty frames would be a full second at normal speed, enough for a tick.
        EXPECT_TRUE(run(60).empty());
        world.time().timeScale = 1;
    }
}

TEST_F(CountdownTest, ContentProblemsAreNamedAtStart) {
    struct Case {
        int clips;
        int firstIndex;
        const char* line;
        bool ticks;
    };
    const Case cases[] = {
        {0, 0, "countdown on 'Countdown': field 'sonidos' is empty, no ticks will play", false},
        {2, 5,
         "countdown on 'Countdown': field 'indiceSonidoActual' is 5, outside the 2 clips of "
         "'sonidos'; starting at 0",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        restart(c.clips, c.firstIndex);
        // Forty frames are 0.67 s, which holds the ticks at 0 s and 0.5 s.
        std::vector<Tick> ticks = run(40);
        EXPECT_TRUE(platform::logContains(c.line));
        EXPECT_EQ(ticks.size(), c.ticks ? 2u : 0u);
        if (c.ticks) {
            EXPECT_EQ(ticks[0].clip, 0);
        }
    }
}

}  // namespace
