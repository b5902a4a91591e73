// How long waits and scheduled calls really last on a frame grid: chained waits keep their
// average at any frame step, and float round-off of a duration never costs a whole frame.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core_test_support.h"

using namespace platform;

namespace {

// The frame steps a run may see: a steady 60 Hz that jitters by up to 1 ms, and slow devices.
struct FrameSteps {
    const char* name;
    std::function<double()> next;
};

std::vector<FrameSteps> frameSteps() {
    auto jitter = std::make_shared<std::mt19937>(7);
    return {
        {"1/60 s +- 1 ms",
         [jitter] { return 1.0 / 60.0 + std::uniform_real_distribution(-0.001, 0.001)(*jitter); }},
        {"0.03 s", [] { return 0.03; }},
        {"0.04 s", [] { return 0.04; }},
    };
}

// The game time of every frame in which a mark was made, and of the frame before it.
struct Mark {
    double at;
    double before;
};

class Timer : public Component {
  public:
    std::vector<Mark> marks;
    double previousFrame = 0;  // kept by the test's loop

    void mark() { marks.push_back({now(), previousFrame}); }
    double now() const { return entity().world().time().gameTime(); }

    Sequence halfSeconds() {
        while (true) {
            co_await wait(0.5);
            mark();
        }
    }
    Sequence half() { co_await wait(0.5); }
    Sequence beats() {
        while (true) {
            co_await half();
            co_await half();
            co_await half();
            mark();
        }
    }
    Sequence realHalfSeconds() {
        while (true) {
            co_await waitRealtime(0.5);
            mark();
        }
    }
    Sequence repeat(double seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await wait(seconds);
            mark();
        }
    }
    Sequence shortThenLong(int shortWaits) {
        for (int i = 0; i < shortWaits; ++i) co_await wait(0.01);
        mark();
        co_await wait(1.0);
        mark();
    }
    Sequence afterAFrame() {
        co_await wait(0.5);
        co_await nextFrame();
        mark();
        co_await wait(0.5);
        mark();
    }
};

Timer* makeTimer(World& world) {
    return world.createEntity("T")->addComponent<Timer>();
}

void run(World& world, Timer& timer, double seconds, const std::function<double()>& step) {
    while (world.time().gameTime() < seconds) {
        timer.previousFrame = world.time().gameTime();
        world.step(step());
    }
}

// The n-th mark (from 1) is due at start + n * period; it must come in the first frame whose
// time reaches that, so never before it and never a frame after it.
void expectOnTheGrid(const std::vector<Mark>& marks, double start, double period, int expected) {
    ASSERT_EQ(static_cast<int>(marks.size()), expected);
    for (int n = 1; n <= expected; ++n) {
        const Mark& m = marks[static_cast<std::size_t>(n - 1)];
        const double due = start + n * period;
        EXPECT_GE(m.at, due - 1e-6) << "mark " << n << " came early";
        EXPECT_LT(m.before, due - 1e-6) << "mark " << n << " came a frame late, at " << m.at;
    }
}

TEST(ChainedWaits, KeepTheirPeriodAtAnyFrameStep) {
    const struct {
        const char* name;
        Sequence (Timer::*sequence)();
        double period;
    } loops[] = {
        {"a loop of 0.5 s waits", &Timer::halfSeconds, 0.5},
        {"three nested 0.5 s waits", &Timer::beats, 1.5},
    };
    for (const auto& loop : loops) {
        for (const FrameSteps& steps : frameSteps()) {
            SCOPED_TRACE(std::string(loop.name) + " at " + steps.name);
            World world;
            Timer* timer = makeTimer(world);
            timer->startSequence((timer->*loop.sequence)());
            run(world, *timer, 90.0 + 1e-3, steps.next);
            expectOnTheGrid(timer->marks, 0, loop.period, static_cast<int>(90.0 / loop.period));
        }
    }
}

TEST(ChainedWaits, RealTimeWaitsKeepTheirPeriodWhileTheGameClockStands) {
    for (const FrameSteps& steps : frameSteps()) {
        SCOPED_TRACE(steps.name);
        World world;
        world.time().timeScale = 0;
        Timer* timer = makeTimer(world);
        timer->startSequence(timer->realHalfSeconds());
        std::vector<double> ends;
        double before = 0;
        while (world.time().realTime() < 30.0 + 1e-3) {
            before = world.time().realTime();
            const std::size_t seen = timer->marks.size();
            world.step(steps.next());
            if (timer->marks.size() > seen) {
                const double due = 0.5 * static_cast<double>(timer->marks.size());
                EXPECT_GE(world.time().realTime(), due - 1e-6);
                EXPECT_LT(before, due - 1e-6) << "a frame late at " << world.time().realTime();
            }
        }
        EXPECT_EQ(timer->marks.size(), 60u);
    }
}

TEST(ChainedWaits, RepeatingCallsKeepTheirPeriod) {
    for (const FrameSteps& steps : frameSteps()) {
        SCOPED_TRACE(steps.name);
        World world;
        Timer* timer = makeTimer(world);
        timer->invokeRepeating(0.2, 0.5, [timer] { timer->mark(); });
        run(world, *timer, 90.0, steps.next);
        expectOnTheGrid(timer->marks, -0.3, 0.5, 180);
    }
}

// A wait that cannot be reached by a single frame step still ends one frame later, so a chain of
// them falls behind; it must not fall further behind than a frame, or a later long wait of the
// same chain would be swallowed.
TEST(ChainedWaits, WaitsShorterThanAFrameDoNotSwallowALaterWait) {
    World world;
    Timer* timer = makeTimer(world);
    timer->startSequence(timer->shortThenLong(50));
    run(world, *timer, 10, [] { return 0.04; });
    ASSERT_EQ(timer->marks.size(), 2u);
    EXPECT_NEAR(timer->marks[0].at, 50 * 0.04, 1e-6) << "one short wait per frame";
    EXPECT_NEAR(timer->marks[1].at - timer->marks[0].at, 1.0, 0.04 + 1e-6);
}

// A wait started by other code than an ended wait counts from the frame it starts in.
TEST(ChainedWaits, AFreshWaitCountsFromNow) {
    World world;
    Timer* timer = makeTimer(world);
    coretest::step(world, 7, 0.03);  // 0.21 s: off the 0.5 s grid
    timer->startSequence(timer->halfSeconds());
    timer->startSequence(timer->afterAFrame());
    run(world, *timer, 1.5, [] { return 0.03; });
    // 0.71 (0.72), and after the frame that followed (0.75) the next wait from there: 1.25.
    std::vector<double> times;
    for (const Mark& m : timer->marks) times.push_back(m.at);
    ASSERT_GE(times.size(), 4u);
    EXPECT_NEAR(times[0], 0.72, 1e-6);  // halfSeconds: 0.71
    EXPECT_NEAR(times[1], 0.75, 1e-6);  // afterAFrame: 0.72, then one frame
    EXPECT_NEAR(times[2], 1.23, 1e-6);  // halfSeconds: 1.21 from its own deadline
    EXPECT_NEAR(times[3], 1.26, 1e-6);  // afterAFrame: 1.25 from the frame after the first wait
}

// Durations that come as float: they must end in the frame the decimal value asks for.
TEST(WaitDurations, FloatRoundOffNeverCostsAFrame) {
    const struct {
        float seconds;
        double frame;
        int frames;
    } rows[] = {
        {0.1f, 1.0 / 60.0, 6},  {0.05f, 1.0 / 60.0, 3},        {0.7f, 1.0 / 60.0, 42},
        {0.3f, 1.0 / 60.0, 18}, {1.0f / 3.0f, 1.0 / 60.0, 20}, {0.1f, 0.02, 5},
        {0.06f, 0.02, 3},       {0.001f, 1.0 / 60.0, 1},       {1.2f, 0.04, 30},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.seconds) + " s at " + std::to_string(row.frame));
        World world;
        Timer* timer = makeTimer(world);
        timer->startSequence(timer->repeat(row.seconds, 1));
        int frames = 0;
        while (timer->marks.empty() && frames < 1000) {
            world.step(row.frame);
            ++frames;
        }
        EXPECT_EQ(frames, row.frames);
    }
}

TEST(WaitDurations, AChainOfFloatWaitsStaysOnTheFrameGrid) {
    World world;
    Timer* timer = makeTimer(world);
    timer->startSequence(timer->repeat(0.1f, 1000));
    run(world, *timer, 100.0 + 1e-3, [] { return 1.0 / 60.0; });
    expectOnTheGrid(timer->marks, 0, 0.1, 1000);
}

TEST(WaitDurations, AFloatDelayOfAScheduledCall) {
    World world;
    Timer* timer = makeTimer(world);
    timer->invoke(0.1f, [timer] { timer->mark(); });
    timer->invokeRepeating(0.1f, 0.1f, [timer] { timer->mark(); });
    coretest::step(world, 6);
    EXPECT_EQ(timer->marks.size(), 2u);
    coretest::step(world, 6 * 999);
    EXPECT_EQ(timer->marks.size(), 1001u);
}

}  // namespace
