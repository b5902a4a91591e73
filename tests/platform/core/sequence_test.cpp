// Delayed sequences and scheduled calls: timing on both clocks and stopping with the owner.
#include <gtest/gtest.h>

#include "core_test_support.h"

using namespace platform;

namespace {

// Keeps what its sequences do in one shared list, so a test reads both order and timing from
// marks. An entry with "@" carries the frame count at the moment the sequence resumed.
class Waiter : public Component {
  public:
    std::vector<std::string> marks;

    Sequence gameWait(double s) {
        marks.push_back("begin");
        co_await wait(s);
        marks.push_back("end@" + std::to_string(world().time().frameCount()));
    }
    Sequence realWait(double s) {
        co_await waitRealtime(s);
        marks.push_back("real@" + std::to_string(world().time().frameCount()));
    }
    Sequence inner() {
        co_await wait(0.1);
        marks.push_back("inner");
    }
    Sequence outer() {
        co_await inner();
        marks.push_back("outer");
        co_await nextFrame();
        marks.push_back("next");
    }
    Sequence forever() {
        while (true) {
            co_await nextFrame();
            marks.push_back("tick");
        }
    }
};

Waiter* makeWaiter(World& world) {
    return world.createEntity("W")->addComponent<Waiter>();
}

}  // namespace

TEST(Sequences, RunAtOnceToTheFirstWaitAndEndWhenGameTimeReachesIt) {
    World world;
    Waiter* w = makeWaiter(world);
    w->startSequence(w->gameWait(0.5));
    ASSERT_EQ(w->marks, std::vector<std::string>{"begin"});
    // 29 frames of 1/60 s make about 0.483 s, short of 0.5; the single step after them is frame 30
    // and reaches it.
    coretest::step(world, 29);
    EXPECT_EQ(w->marks.size(), 1u);
    world.step(1.0 / 60.0);
    EXPECT_EQ(w->marks.back(), "end@30");
}

TEST(Sequences, GameWaitsStandStillAtTimeScaleZeroAndRealWaitsGoOn) {
    World world;
    Waiter* w = makeWaiter(world);
    world.time().timeScale = 0;
    w->startSequence(w->gameWait(0.5));
    w->startSequence(w->realWait(1.5));
    // 120 frames are 2 s of real time, so the 1.5 s real wait ends at frame 90 while game time has
    // not moved. The frame count runs on at scale 0: the game wait still needs its full 30 frames
    // and ends at frame 150.
    coretest::step(world, 120);
    EXPECT_EQ(w->marks, (std::vector<std::string>{"begin", "real@90"}));
    world.time().timeScale = 1;
    coretest::step(world, 30);
    EXPECT_EQ(w->marks.back(), "end@150");
}

TEST(Sequences, AwaitingAnotherSequenceRunsItToItsEnd) {
    World world;
    Waiter* w = makeWaiter(world);
    w->startSequence(w->outer());
    // 0.1 s is 6 frames. outer() resumes in the same step in which inner() ends, so both marks are
    // there; nextFrame() then takes a seventh.
    coretest::step(world, 6);
    EXPECT_EQ(w->marks, (std::vector<std::string>{"inner", "outer"}));
    world.step(1.0 / 60.0);
    EXPECT_EQ(w->marks.back(), "next");
}

TEST(Sequences, StopWithDeactivationAndDestructionButNotWithDisabling) {
    World world;
    Waiter* w = makeWaiter(world);
    w->startSequence(w->forever());
    world.step(1.0 / 60.0);
    w->setEnabled(false);
    world.step(1.0 / 60.0);
    EXPECT_EQ(w->marks.size(), 2u);

    // Deactivating ends the sequence for good: activating the entity again does not resume it, so
    // the count stays at the two ticks made before.
    w->entity().setActive(false);
    w->entity().setActive(true);
    coretest::step(world, 3);
    EXPECT_EQ(w->marks.size(), 2u);

    Waiter* other = makeWaiter(world);
    other->startSequence(other->forever());
    world.destroy(&other->entity());
    world.step(1.0 / 60.0);
    coretest::step(world, 3);
    // The count is the whole world's, so it also shows that the sequence stopped by deactivation
    // has left the scheduler.
    EXPECT_EQ(world.scheduler().sequenceCount(), 0u);
}

TEST(Sequences, StopOneLeavesTheOthers) {
    World world;
    Waiter* w = makeWaiter(world);
    SequenceId a = w->startSequence(w->forever());
    w->startSequence(w->gameWait(0.05));
    // forever() has only reached its first nextFrame() here, so stopping it before a step leaves
    // no "tick".
    w->stopSequence(a);
    coretest::step(world, 3);
    EXPECT_EQ(w->marks, (std::vector<std::string>{"begin", "end@3"}));
}

TEST(ScheduledCalls, OnceRepeatingAndCancelled) {
    World world;
    Waiter* w = makeWaiter(world);
    int once = 0, repeated = 0, cancelled = 0;
    w->invoke(0.5, [&] { ++once; });
    w->invokeRepeating(0.1, 0.25, [&] { ++repeated; });
    InvokeId id = w->invoke(0.2, [&] { ++cancelled; });
    w->cancelInvoke(id);
    coretest::step(world, 60);  // 1 s: repeats at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 4);
    EXPECT_EQ(cancelled, 0);
}

TEST(ScheduledCalls, NeverRunForADestroyedOwner) {
    World world;
    Waiter* w = makeWaiter(world);
    int calls = 0;
    w->invoke(0.1, [&] { ++calls; });
    // The owner goes before the first step, and the 30 frames run well past the 0.1 s delay.
    world.destroy(&w->entity());
    coretest::step(world, 30);
    EXPECT_EQ(calls, 0);
}
