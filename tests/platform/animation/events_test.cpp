/*
 * Checks when clip events fire as a state machine is updated, and in what order they reach a
 * target. A machine is built from small JSON texts, update() moves its time and collects the
 * events passed on the way, and the tests read them through events() or let applyTo() hand them to
 * a recording target. The collected events belong to the latest update, so they must be read
 * before the next one.
 */
#include "anim_fixture.h"
#include "case_names.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using animtest::makeController;
using platform::AnimatorStateMachine;

// The std::string around the loop text is needed, because two plain string literals cannot be
// joined with +.
std::string eventClip(bool loop, float eventTime) {
    return R"({"length": 1, "loop": )" + std::string(loop ? "true" : "false") +
           R"(, "events": [{"time": )" + std::to_string(eventTime) + R"(, "function": "tick"}]})";
}

// With no default state named, the machine starts in "s", the one state there is, so tests can
// update it at once.
AnimatorStateMachine single(const std::string& clip) {
    return AnimatorStateMachine(
        makeController(R"({"states": [{"name": "s", "clip": "s.json"}]})", {{"s.json", clip}}));
}

struct PassCase {
    float eventTime;
    bool loop;
    float step;  // frame time; the run lasts 3.5 s
    int expected;
};

class AnimEventPasses : public testing::TestWithParam<PassCase> {};

TEST_P(AnimEventPasses, FireOncePerPassAtAnyFrameTime) {
    const PassCase& c = GetParam();
    AnimatorStateMachine m = single(eventClip(c.loop, c.eventTime));
    int fired = 0;
    // Rounding matters here: 0.1f is slightly more than 0.1, so 3.5 / 0.1f comes out just below
    // 35, and a plain cast would run 34 steps and stop at 3.4 s.
    auto steps = static_cast<int>(std::lround(3.5 / c.step));
    for (int i = 0; i < steps; ++i) {
        m.update(c.step);
        fired += static_cast<int>(m.events().size());
    }
    EXPECT_EQ(fired, c.expected);
    m.update(0.01f);  // a pass at the very end of the run is not fired again
    EXPECT_TRUE(m.events().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Times, AnimEventPasses,
    testing::Values(PassCase{0.25f, true, 3.5f, 4}, PassCase{0.75f, true, 3.5f, 3},
                    PassCase{0, true, 3.5f, 4}, PassCase{1, true, 3.5f, 3},
                    PassCase{0.5f, true, 3.5f, 4}, PassCase{0.5f, true, 0.5f, 4},
                    PassCase{0.25f, true, 1.0f / 60, 4}, PassCase{0.75f, true, 0.1f, 3},
                    PassCase{0.5f, false, 3.5f, 1}, PassCase{0, false, 0.25f, 1}),
    testsupport::caseNames([](const PassCase& c) {
        return testsupport::describe("at", c.eventTime, c.loop ? "looping" : "once", "step",
                                     c.step);
    }));

TEST(AnimEvents, OneUpdateAcrossStatesFiresInTimeOrderWithArguments) {
    AnimatorStateMachine m(makeController(
        R"({"states": [{"name": "a", "clip": "a.json"}, {"name": "b", "clip": "b.json"}],
            "transitions": [{"from": "a", "to": "b", "exitTime": 1}]})",
        {{"a.json", R"({"length": 1, "events": [{"time": 0.75, "function": "late", "bool": false},
                                                 {"time": 0.25, "function": "early", "int": 3}]})"},
         {"b.json", R"({"length": 1, "loop": true,
                        "events": [{"time": 0, "function": "loop", "string": "b"}]})"}}));
    animtest::RecordingTarget target;
    // State a uses up the first second and fires at 0.25 and 0.75, although its events are listed
    // the other way round. The remaining 1.1 s go to b, whose event at 0 fires on entry and again
    // when the loop wraps after 1 s.
    m.update(2.1f);
    m.applyTo(target);
    EXPECT_EQ(target.events,
              (std::vector<std::string>{"early(3)", "late(false)", "loop(b)", "loop(b)"}));
    EXPECT_EQ(m.currentStateName(), "b");
}

TEST(AnimEvents, PlayFromZeroRestartsAndFiresTheStartEventAgain) {
    AnimatorStateMachine m = single(
        R"({"length": 1, "loop": true, "events": [{"time": 0, "function": "start"},
                                                  {"time": 0.5, "function": "middle"}]})");
    using Names = std::vector<std::string>;
    m.update(0.1f);
    EXPECT_EQ(animtest::firedNames(m), Names{"start"});
    m.update(0.2f);
    EXPECT_EQ(animtest::firedNames(m), Names{});
    m.play("s");  // already playing: goes on
    m.update(0.3f);
    EXPECT_EQ(animtest::firedNames(m), Names{"middle"});
    // Giving a time makes this a restart even though "s" is already playing, so the event at 0
    // becomes due again.
    m.play("s", 0);
    EXPECT_FLOAT_EQ(m.normalizedTime(), 0);
    m.update(0.1f);
    EXPECT_EQ(animtest::firedNames(m), Names{"start"});

    // Held at speed 0, a state played from 0 fires its start once, not every frame.
    m.setSpeed(0);
    m.play("s", 0);
    m.update(0.1f);
    EXPECT_EQ(animtest::firedNames(m), Names{"start"});
    m.update(0.1f);
    EXPECT_EQ(animtest::firedNames(m), Names{});
}

// The transformation swaps the animation set from an event handler: the events of that
// update still arrive, and nothing of the dropped set is used after it is gone.
TEST(AnimEvents, HandlerMaySwapTheControllerItCameFrom) {
    struct Swapper : animtest::RecordingTarget {
        AnimatorStateMachine* machine = nullptr;
        std::shared_ptr<const platform::AnimatorController> next;
        // The event is recorded before the swap, while the old controller still exists. The
        // machine may hold the last reference to it, so setController can destroy it in the middle
        // of applyTo's delivery.
        void fireEvent(std::string_view function, const platform::EventArgument& arg) override {
            RecordingTarget::fireEvent(function, arg);
            if (next) machine->setController(std::move(next));
        }
    };
    animtest::Clips clips = {
        {"s.json", R"({"length": 1, "events": [{"time": 0, "function": "first"},
                                               {"time": 0, "function": "second"}]})"}};
    std::string json = R"({"states": [{"name": "s", "clip": "s.json"}]})";
    AnimatorStateMachine m(makeController(json, clips));  // the machine is the only owner
    Swapper target;
    target.machine = &m;
    target.next = makeController(json, clips);
    m.update(0.1f);
    m.applyTo(target);
    EXPECT_EQ(target.events, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(m.currentStateName(), "s");
}

}  // namespace
