/*
 * Checks how the animator moves between states and what it gives its target. Most tests start from
 * hero(), a small controller with idle, walk and hurt states, set parameters or call play(), then
 * call update() with a chosen time step and read the state name, the normalized time or the pose
 * sent by applyTo(). Parameters take effect at the next update, so the order of set, update and
 * check matters. The clips in use last 1 s, which makes seconds and normalized time the same
 * number at speed 1.
 */
#include "anim_fixture.h"
#include "case_names.h"

#include "platform/core/log.h"

#include <gtest/gtest.h>

namespace {

using animtest::constantClip;
using animtest::makeController;
using platform::AnimatorStateMachine;

// Each track has a single key, so its value is the same at any time in the clip. A target's
// position and sprite therefore tell which state is playing, or how far two are mixed.
std::string spriteClip(float length, bool loop, float x, const std::string& sprite) {
    return R"({"length": )" + std::to_string(length) + R"(, "loop": )" + (loop ? "true" : "false") +
           R"(, "tracks": [{"type": "float", "property": "position.x", "keys": [{"time": 0, "value": )" +
           std::to_string(x) + R"(}]}, {"type": "sprite", "keys": [{"time": 0, "sprite": ")" +
           sprite + R"("}]}]})";
}

// Idle, walk and hurt hold x at 0, 10 and -5. Slide moves from 0 to 10 in a second, so x shows its
// time: 0.5 s gives 5. Slide, door and hurt do not loop and stay at their end.
const animtest::Clips kClips = {
    {"idle.json", spriteClip(1, true, 0, "idle.svg")},
    {"walk.json", spriteClip(1, true, 10, "walk.svg")},
    {"hurt.json", spriteClip(1, false, -5, "hurt.svg")},
    {"slide.json", R"({"length": 1, "tracks": [{"type": "float", "property": "position.x",
                       "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]}]})"},
    {"door.json", R"({"length": 1, "tracks": [{"type": "bool", "path": "Lock",
                      "property": "BoxCollider.enabled",
                      "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]}]})"},
};

// idle <-> walk on the bool "walking"; any state -> hurt on the trigger "hit"; hurt back to
// idle at its end.
std::string heroController(bool hurtCanRestart = false, const std::string& walkFade = "") {
    // walkFade is pasted in right after the conditions of idle -> walk, so it must be empty or
    // start with a comma, as in ', "duration": 0.5'. An empty one makes the change immediate.
    return R"({
      "parameters": [{"name": "walking", "type": "bool"}, {"name": "hit", "type": "trigger"},
                     {"name": "runSpeed", "type": "float", "default": 1}],
      "defaultState": "idle",
      "states": [{"name": "idle", "clip": "idle.json"},
                 {"name": "walk", "clip": "walk.json", "speedParameter": "runSpeed"},
                 {"name": "hurt", "clip": "hurt.json"}],
      "transitions": [
        {"from": "idle", "to": "walk", "conditions": [{"parameter": "walking", "mode": "true"}])" +
           walkFade + R"(},
        {"from": "walk", "to": "idle", "conditions": [{"parameter": "walking", "mode": "false"}]},
        {"from": "*", "to": "hurt", "conditions": [{"parameter": "hit", "mode": "set"}],
         "canTransitionToSelf": )" +
           (hurtCanRestart ? "true" : "false") + R"(},
        {"from": "hurt", "to": "idle", "exitTime": 1}]})";
}

AnimatorStateMachine hero(bool hurtCanRestart = false, const std::string& walkFade = "") {
    return AnimatorStateMachine(makeController(heroController(hurtCanRestart, walkFade), kClips));
}

// A set trigger would satisfy both a -> b and b -> c. The first transition uses it up, so the
// second update finds it cleared and the machine stays in b.
TEST(AnimStateMachine, TriggerIsConsumedByTheOneTransitionItFires) {
    AnimatorStateMachine m(makeController(R"({
      "parameters": [{"name": "go", "type": "trigger"}],
      "states": [{"name": "a", "clip": "idle.json"}, {"name": "b", "clip": "idle.json"},
                 {"name": "c", "clip": "idle.json"}],
      "transitions": [
        {"from": "a", "to": "b", "conditions": [{"parameter": "go", "mode": "set"}]},
        {"from": "b", "to": "c", "conditions": [{"parameter": "go", "mode": "set"}]}]})",
                                          kClips));
    m.setTrigger("go");
    m.update(0.1f);
    EXPECT_EQ(m.currentStateName(), "b");
    EXPECT_FALSE(m.getBool("go"));
    m.update(0.1f);
    EXPECT_EQ(m.currentStateName(), "b");

    // Set where nothing uses it, it waits until a transition takes it.
    m.play("c");
    m.setTrigger("go");
    m.update(0.1f);
    EXPECT_TRUE(m.getBool("go"));
    m.play("a");
    m.update(0.1f);
    EXPECT_EQ(m.currentStateName(), "b");
    EXPECT_FALSE(m.getBool("go"));

    m.play("a");
    // Set and withdrawn before any update runs, so the transition out of a never sees it.
    m.setTrigger("go");
    m.resetTrigger("go");
    m.update(0.1f);
    EXPECT_EQ(m.currentStateName(), "a");
}

struct BoolCase {
    const char* from;
    bool walking;
    const char* expected;
};

class AnimBoolTransitions : public testing::TestWithParam<BoolCase> {};

TEST_P(AnimBoolTransitions, FollowTheFlag) {
    AnimatorStateMachine m = hero();
    // play() puts the machine in the starting state without an update, so the one update below
    // decides on the flag alone.
    m.play(GetParam().from);
    m.setBool("walking", GetParam().walking);
    m.update(0.1f);
    EXPECT_EQ(m.currentStateName(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    BothWays, AnimBoolTransitions,
    testing::Values(BoolCase{"idle", true, "walk"}, BoolCase{"idle", false, "idle"},
                    BoolCase{"walk", false, "idle"}, BoolCase{"walk", true, "walk"}),
    testsupport::caseNames([](const BoolCase& c) {
        return testsupport::describe(c.from, c.walking ? "walking" : "standing");
    }));

class AnimAnyState : public testing::TestWithParam<bool> {};

TEST_P(AnimAnyState, ReachesItsStateFromEveryStateAndRestartsOnlyWhenAllowed) {
    bool canRestart = GetParam();
    // A fresh machine for each start keeps the trigger and time of one round out of the next.
    for (const char* from : {"idle", "walk"}) {
        AnimatorStateMachine m = hero(canRestart);
        m.play(from);
        m.setTrigger("hit");
        m.update(0.1f);
        EXPECT_EQ(m.currentStateName(), "hurt") << "from " << from;
    }
    AnimatorStateMachine m = hero(canRestart);
    m.play("hurt");
    m.update(0.5f);
    m.setTrigger("hit");
    m.update(0.1f);
    EXPECT_EQ(m.currentStateName(), "hurt");
    // Hurt stands at 0.5 when the trigger is set. If it may restart, it goes back to 0 and the
    // step of 0.1 gives 0.1; otherwise the state simply runs on to 0.6.
    EXPECT_NEAR(m.normalizedTime(), canRestart ? 0.1f : 0.6f, 1e-5);
    EXPECT_EQ(m.getBool("hit"), !canRestart);  // not taken, so still set
}

INSTANTIATE_TEST_SUITE_P(CanTransitionToSelf, AnimAnyState, testing::Bool(),
                         testsupport::caseNames([](bool can) { return can ? "true" : "false"; }));

TEST(AnimStateMachine, ExitTimeLeavesAtItsPointAndCarriesTheRest) {
    AnimatorStateMachine m = hero();
    m.play("hurt");
    m.update(0.9f);
    EXPECT_EQ(m.currentStateName(), "hurt");
    // This step ends at 1.1, past the exit time of 1. Hurt takes 0.1 s to get there and idle
    // receives the other 0.1 s, so no time is lost at the change.
    m.update(0.2f);
    EXPECT_EQ(m.currentStateName(), "idle");
    EXPECT_NEAR(m.normalizedTime(), 0.1f, 1e-5);
}

TEST(AnimStateMachine, ExitTimeBelowOneWaitsForTheNextLoopWhenConditionsComeLate) {
    AnimatorStateMachine m(makeController(R"({
      "parameters": [{"name": "done", "type": "bool"}],
      "states": [{"name": "spin", "clip": "idle.json"}, {"name": "rest", "clip": "idle.json"}],
      "transitions": [{"from": "spin", "to": "rest", "exitTime": 0.5,
                       "conditions": [{"parameter": "done", "mode": "true"}]}]})",
                                          kClips));
    // Passes the exit point at 0.5 while "done" is still false, so this chance goes by.
    m.update(0.7f);
    m.setBool("done", true);
    m.update(0.7f);  // 1.4: past this loop's 0.5 already
    EXPECT_EQ(m.currentStateName(), "spin");
    m.update(0.2f);  // 1.6: passes 1.5
    EXPECT_EQ(m.currentStateName(), "rest");
    EXPECT_NEAR(m.normalizedTime(), 0.1f, 1e-5);
}

// The two speeds multiply: an animator at 2 with a parameter of 1 turns 0.25 s into 0.5. A
// parameter of -1 leaves the time at 0 instead of running backwards.
struct SpeedCase {
    float animatorSpeed;
    float runSpeed;
    float expectedNormalized;  // of walk after one update of 0.25 s
};

class AnimSpeed : public testing::TestWithParam<SpeedCase> {};

TEST_P(AnimSpeed, ScalesTheStateTime) {
    AnimatorStateMachine m = hero();
    // Without the flag, walk -> idle would be due at the update and the time read would be idle's.
    m.setBool("walking", true);
    m.play("walk");
    m.setSpeed(GetParam().animatorSpeed);
    m.setFloat("runSpeed", GetParam().runSpeed);
    m.update(0.25f);
    EXPECT_NEAR(m.normalizedTime(), GetParam().expectedNormalized, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(AnimatorAndParameter, AnimSpeed,
                         testing::Values(SpeedCase{1, 1, 0.25f}, SpeedCase{0, 1, 0},
                                         SpeedCase{2, 1, 0.5f}, SpeedCase{1, 2, 0.5f},
                                         SpeedCase{1, -1, 0}),
                         testsupport::caseNames([](const SpeedCase& c) {
                             return testsupport::describe("animator", c.animatorSpeed, "parameter",
                                                          c.runSpeed);
                         }));

TEST(AnimStateMachine, SpeedZeroHoldsPoseAndTransitionsAndSpeedOneResumes) {
    AnimatorStateMachine m(makeController(R"({
      "parameters": [{"name": "go", "type": "trigger"}],
      "states": [{"name": "slide", "clip": "slide.json"}, {"name": "idle", "clip": "idle.json"}],
      "transitions": [{"from": "slide", "to": "idle",
                       "conditions": [{"parameter": "go", "mode": "set"}]}]})",
                                          kClips));
    animtest::RecordingTarget target;
    m.update(0.5f);
    m.setSpeed(0);
    m.setTrigger("go");
    // A whole second at speed 0 changes nothing: x stays at the 5 reached after 0.5 s, and the
    // waiting trigger is not taken until time moves again.
    m.update(1.0f);
    m.applyTo(target);
    // Keys are the track's path and property joined by a bar. The path is empty here because the
    // track names none.
    EXPECT_FLOAT_EQ(target.floats["|position.x"], 5);
    EXPECT_EQ(m.currentStateName(), "slide");
    m.setSpeed(1);
    m.update(0.25f);
    EXPECT_EQ(m.currentStateName(), "idle");
}

TEST(AnimStateMachine, PlayWithoutTimeKeepsTheRunningState) {
    AnimatorStateMachine m = hero();
    // Keeps walk from changing to idle during the update, so the time checked below is walk's.
    m.setBool("walking", true);
    m.play("walk");
    m.update(0.4f);
    m.play("walk");
    EXPECT_NEAR(m.normalizedTime(), 0.4f, 1e-5);
    m.play("walk", 0);
    EXPECT_FLOAT_EQ(m.normalizedTime(), 0);
}

struct BoolTrackCase {
    float time;
    bool enabled;
};

class AnimBoolTrack : public testing::TestWithParam<BoolTrackCase> {};

TEST_P(AnimBoolTrack, SwitchesTheChildsColliderAtItsKey) {
    AnimatorStateMachine m(
        makeController(R"({"states": [{"name": "open", "clip": "door.json"}]})", kClips));
    animtest::RecordingTarget target;
    // A time of 0 still yields a pose to apply, with the value of the first key. At 3 s the clip
    // is long over and holds its last key.
    m.update(GetParam().time);
    m.applyTo(target);
    // Must come before the lookup by [], which would add a missing entry as false and let the
    // cases that expect false pass with no value sent.
    ASSERT_EQ(target.bools.count("Lock|BoxCollider.enabled"), 1u);
    EXPECT_EQ(target.bools["Lock|BoxCollider.enabled"], GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(Times, AnimBoolTrack,
                         testing::Values(BoolTrackCase{0, true}, BoolTrackCase{0.49f, true},
                                         BoolTrackCase{0.5f, false}, BoolTrackCase{3, false}),
                         testsupport::caseNames([](const BoolTrackCase& c) {
                             return testsupport::describe("at", c.time);
                         }));

// Idle has x 0 and walk x 10, so x is ten times the finished part of the fade: 0.25 s of a 0.5 s
// fade is half and gives 5. A normalized duration is a share of the 1 s clip, so 0.1 s of 0.5 is a
// fifth and gives 2. Sprites cannot be mixed and change at the half, which already counts as walk.
struct FadeCase {
    const char* name;
    std::string walkFade;  // extra fields of the idle -> walk transition
    bool byCall;           // crossFade("walk", 1) instead of the transition
    float dt;              // one update into the fade
    float expectedX;
    const char* expectedSprite;
};

class AnimCrossFade : public testing::TestWithParam<FadeCase> {};

TEST_P(AnimCrossFade, BlendsFloatsAndSwitchesSpritesHalfway) {
    const FadeCase& c = GetParam();
    AnimatorStateMachine m = hero(false, c.walkFade);
    animtest::RecordingTarget target;
    m.setBool("walking", true);  // keeps walk once the fade is over
    // Called before the first update, so the fade is already running when "walking" would allow
    // the immediate change; the checks below expect that fade to go on undisturbed.
    if (c.byCall) m.crossFade("walk", 1);
    m.update(c.dt);
    m.applyTo(target);
    EXPECT_NEAR(target.floats["|position.x"], c.expectedX, 1e-4);
    EXPECT_EQ(target.sprites[""], c.expectedSprite);
    EXPECT_TRUE(m.isInTransition());
    // The state being left remains the current one until the fade is done, and the target state
    // shows up as the next one.
    EXPECT_EQ(m.currentStateName(), "idle");
    EXPECT_EQ(m.nextStateName(), "walk");
    // One second covers what is left of the longest fade here, 0.75 s.
    m.update(1.0f);
    m.applyTo(target);
    EXPECT_FALSE(m.isInTransition());
    EXPECT_EQ(m.currentStateName(), "walk");
    EXPECT_FLOAT_EQ(target.floats["|position.x"], 10);
}

INSTANTIATE_TEST_SUITE_P(Ways, AnimCrossFade,
                         testing::Values(FadeCase{"Call", "", true, 0.25f, 2.5f, "idle.svg"},
                                         FadeCase{"CallLate", "", true, 0.75f, 7.5f, "walk.svg"},
                                         FadeCase{"Seconds", R"(, "duration": 0.5)", false, 0.25f,
                                                  5, "walk.svg"},
                                         FadeCase{"Normalized", R"(, "normalizedDuration": 0.5)",
                                                  false, 0.1f, 2, "idle.svg"}),
                         testsupport::caseNames([](const FadeCase& c) { return c.name; }));

TEST(AnimStateMachine, ControllerSwapKeepsMatchingParametersAndState) {
    // Shares walk and the bool "walking" with the hero controller, but has no idle and declares
    // runSpeed as an int. A parameter keeps its value when both name and type match.
    auto robot = makeController(R"({
      "parameters": [{"name": "walking", "type": "bool"}, {"name": "runSpeed", "type": "int"}],
      "defaultState": "fly",
      "states": [{"name": "fly", "clip": "hurt.json"}, {"name": "walk", "clip": "slide.json"}],
      "transitions": []})",
                                kClips);
    struct Case {
        const char* from;
        const char* expectedState;
        float expectedNormalized;
    };
    // Walk exists in both controllers and keeps its normalized time of 0.5. Idle is missing from
    // the new one, so the machine falls back to the default state, fly, at its beginning.
    for (Case c : {Case{"walk", "walk", 0.5f}, Case{"idle", "fly", 0}}) {
        AnimatorStateMachine m = hero();
        m.setBool("walking", true);
        m.setFloat("runSpeed", 3);
        m.setSpeed(0);  // hold, so the swap alone decides the state
        m.play(c.from, 0.5f);
        m.setController(robot);
        EXPECT_EQ(m.currentStateName(), c.expectedState) << "from " << c.from;
        EXPECT_NEAR(m.normalizedTime(), c.expectedNormalized, 1e-5) << "from " << c.from;
        EXPECT_TRUE(m.getBool("walking"));
        EXPECT_EQ(m.getInteger("runSpeed"), 0);  // a float before: not carried over
        animtest::RecordingTarget target;
        // A step of 0 is enough to build a pose from the new controller, which shows that its
        // tracks are bound after the swap.
        m.update(0);
        m.applyTo(target);
        EXPECT_FALSE(target.floats.empty());
    }
}

TEST(AnimStateMachine, UnknownNamesLogAndDoNothing) {
    platform::setLogEcho(false);
    // Clearing the log first keeps messages from earlier tests from satisfying the checks below.
    platform::clearLog();
    AnimatorStateMachine m = hero();
    EXPECT_FALSE(m.setTrigger("nope"));
    EXPECT_FALSE(m.setBool("hit", true));  // a trigger, not a bool
    EXPECT_FALSE(m.play("flying"));
    EXPECT_FALSE(m.crossFade("flying", 1));
    EXPECT_EQ(m.currentStateName(), "idle");
    EXPECT_TRUE(platform::logContains("no parameter 'nope'"));
    EXPECT_TRUE(platform::logContains("'hit' is a trigger"));
    EXPECT_TRUE(platform::logContains("cannot play 'flying'"));

    // A machine with no controller accepts calls and does nothing: setting a parameter fails and
    // the state name stays empty.
    AnimatorStateMachine empty;
    EXPECT_FALSE(empty.setBool("walking", true));
    empty.update(0.1f);
    EXPECT_EQ(empty.currentStateName(), "");

    // A controller built in code without link() is refused, not played into a crash.
    auto handMade = std::make_shared<platform::AnimatorController>(*m.controller());
    handMade->source = "hand-made";
    // Idle's clip has a float track, so removing the bindings leaves that track without one, as in
    // a controller that was never linked.
    handMade->states[0].floatBindings.clear();
    AnimatorStateMachine refused(handMade);
    refused.update(0.1f);
    EXPECT_EQ(refused.currentStateName(), "");
    EXPECT_TRUE(platform::logContains("hand-made): cannot be used: it was not linked"));
    // Turns the echo back on for later tests. The checks above are all EXPECTs, which go on after
    // a failure, so a failed check does not skip this line.
    platform::setLogEcho(true);
}

}  // namespace
