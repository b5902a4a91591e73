/*
 * Drives input actions with scripted key and pad changes and checks the flags they show and the
 * events they send. A scripted change only waits in a queue until frame() runs, so a test queues
 * changes, runs a frame and then reads the action or what its listeners recorded. Enabling and
 * disabling work at once, without a frame. The tests share one set of bindings: Space drives
 * "Fly", while the arrow keys and the pad's "leftx" axis drive "Move".
 */
#include <gtest/gtest.h>

#include <vector>

#include "input_test_support.h"
#include "platform/core/log.h"

using namespace platform;
using inputtest::frame;
using inputtest::makeInput;

namespace {

// The member order matters: the tables below fill this struct by position.
struct Flags {
    bool pressed, released, performed, held, inProgress;
    bool operator==(const Flags&) const = default;
};

Flags flagsOf(const InputAction& a) {
    return {a.wasPressedThisFrame(), a.wasReleasedThisFrame(), a.wasPerformedThisFrame(),
            a.isPressed(), a.inProgress()};
}

// GoogleTest uses this to print a failed comparison. It is found through the namespace of Flags,
// so the two have to stay in the same one.
std::ostream& operator<<(std::ostream& os, const Flags& f) {
    return os << "{pressed " << f.pressed << ", released " << f.released << ", performed "
              << f.performed << ", held " << f.held << ", inProgress " << f.inProgress << "}";
}

struct PhaseCase {
    const char* name;
    // An empty inner list is a frame without new changes. There must be an expected entry for
    // every frame, because the loop indexes both lists together.
    std::vector<std::vector<bool>> frames;  // the Space key changes queued before each frame
    std::vector<Flags> expected;            // the flags after each frame
};

}  // namespace

TEST(InputAction, ButtonPhasesFollowEveryChangeAcrossFrames) {
    // Changes that do not fit into one frame carry over to the next. For two taps queued at once,
    // frame 0 takes the first press, frame 1 its release together with the second press, so
    // pressed and released are both set, and frame 2 the last release.
    const std::vector<PhaseCase> cases = {
        {"press, hold, release, rest",
         {{true}, {}, {false}, {}},
         {{true, false, true, true, true},
          {false, false, false, true, true},
          {false, true, false, false, false},
          {false, false, false, false, false}}},
        {"press and release within one frame: held for it, let go in the next",
         {{true, false}, {}, {}},
         {{true, false, true, true, true},
          {false, true, false, false, false},
          {false, false, false, false, false}}},
        {"two taps within one frame: one press a frame",
         {{true, false, true, false}, {}, {}, {}},
         {{true, false, true, true, true},
          {true, true, true, true, true},
          {false, true, false, false, false},
          {false, false, false, false, false}}},
        {"release and press again within one frame",
         {{true}, {false, true}},
         {{true, false, true, true, true}, {true, true, true, true, true}}},
        {"a repeated down changes nothing",
         {{true}, {true}},
         {{true, false, true, true, true}, {false, false, false, true, true}}},
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh input, so a key left down by the case before cannot affect it.
        auto input = makeInput();
        InputAction& fly = input->action("Fly");
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            for (bool down : c.frames[f]) input->scriptedKey("Space", down);
            frame(*input);
            EXPECT_EQ(flagsOf(fly), c.expected[f]) << "frame " << f;
        }
    }
}

TEST(InputAction, ListenersSeeStartedPerformedCanceledWithValues) {
    auto input = makeInput();
    std::vector<std::string> own, stream;
    inputtest::Owner owner;
    // The listener keeps a reference to the vector, which must therefore outlive it. Cutting the
    // number to four characters turns "0.500000" into "0.50".
    auto record = [](std::vector<std::string>& into) {
        return [&into](const InputEvent& e) {
            into.push_back(std::string(e.actionName) + " " + phaseName(e.phase) + " " +
                           std::to_string(e.value.x).substr(0, 4) + " " + deviceName(e.device));
        };
    };
    input->action("Move").addListener(owner, record(own));
    input->addListener(owner, record(stream));

    input->scriptedPadAxis("leftx", 0.5f);
    frame(*input);
    // Both axis changes fall into one frame and both are reported: performed at 0.75, then
    // canceled at 0.
    input->scriptedPadAxis("leftx", 0.75f);
    input->scriptedPadAxis("leftx", 0.1f);  // inside the dead zone: back at rest
    frame(*input);
    input->scriptedKey("Space", true);
    frame(*input);

    const std::vector<std::string> moves = {
        "Move started 0.50 gamepad", "Move performed 0.50 gamepad", "Move performed 0.75 gamepad",
        "Move canceled 0.00 gamepad"};
    EXPECT_EQ(own, moves);
    std::vector<std::string> all = moves;
    all.push_back("Fly started 1.00 keyboard");
    all.push_back("Fly performed 1.00 keyboard");
    EXPECT_EQ(stream, all);
}

TEST(InputAction, ListenersGoAwayWithTheirOwnerOrOnRequest) {
    auto input = makeInput();
    int calls = 0;
    {
        // This owner dies at the end of the block, before any event, and must take along both its
        // listener on the input and the one on the action.
        inputtest::Owner gone;
        input->addListener(gone, [&](const InputEvent&) { ++calls; });
        input->action("Fly").addListener(gone, [&](const InputEvent&) { ++calls; });
    }
    inputtest::Owner kept;
    input->addListener(kept, [&](const InputEvent&) { ++calls; });
    input->removeListeners(kept);
    input->scriptedKey("Space", true);
    frame(*input);
    EXPECT_EQ(calls, 0);
    // The press did arrive, so the count of 0 is not for want of an event.
    EXPECT_TRUE(input->action("Fly").isPressed());
}

TEST(InputAction, DisabledActionsRestAndDisablingCancelsAHeldOne) {
    auto input = makeInput();
    InputAction& fly = input->action("Fly");
    inputtest::Owner owner;
    std::vector<InputPhase> phases;
    fly.addListener(owner, [&](const InputEvent& e) { phases.push_back(e.phase); });

    input->scriptedKey("Space", true);
    frame(*input);
    // No frame follows, yet the release flag and the Canceled event are there right after the
    // call.
    fly.disable();
    EXPECT_FALSE(fly.enabled());
    EXPECT_FALSE(fly.isPressed());
    EXPECT_TRUE(fly.wasReleasedThisFrame());
    EXPECT_EQ(phases.back(), InputPhase::Canceled);

    input->scriptedKey("Space", false);
    input->scriptedKey("Space", true);
    frame(*input);
    EXPECT_FALSE(fly.wasPressedThisFrame());
    EXPECT_FALSE(fly.isPressed());
    // Still Started, Performed and Canceled from before: changes made while disabled send nothing.
    EXPECT_EQ(phases.size(), 3u);

    // A button held while it is enabled counts only from its next press.
    fly.enable();
    EXPECT_FALSE(fly.isPressed());
    input->scriptedKey("Space", false);
    input->scriptedKey("Space", true);
    frame(*input);
    EXPECT_TRUE(fly.wasPressedThisFrame());
}

TEST(InputAction, AListenerMayDisableTheActionItHears) {
    auto input = makeInput();
    InputAction& fly = input->action("Fly");
    inputtest::Owner owner;
    std::vector<InputPhase> phases;
    // The phase is recorded before disable(), which itself brings on Canceled, so the list keeps
    // the true order. Performed, which would normally follow Started, is dropped, and disabling
    // again during Canceled sends nothing more.
    input->addListener(owner, [&](const InputEvent& e) {
        phases.push_back(e.phase);
        fly.disable();
    });
    input->scriptedKey("Space", true);
    frame(*input);
    EXPECT_EQ(phases, (std::vector<InputPhase>{InputPhase::Started, InputPhase::Canceled}));
    EXPECT_FALSE(fly.isPressed());
    EXPECT_FALSE(fly.inProgress());
    EXPECT_FALSE(fly.enabled());
}

TEST(InputAction, AnAxisEnabledWhileItsControlIsHeldReadsItAtOnce) {
    auto input = makeInput();
    InputAction& move = input->action("Move");
    move.disable();
    input->scriptedKey("Left", true);
    frame(*input);
    EXPECT_EQ(move.readFloat(), 0.0f);
    move.enable();
    // Unlike a held button, which waits for its next press, the axis takes the held key's value on
    // enabling, with no frame in between.
    EXPECT_EQ(move.readFloat(), -1.0f);
    EXPECT_TRUE(move.inProgress());
}

TEST(InputAction, AnUnknownNameGivesOneMessageAndAnInertAction) {
    auto input = makeInput();
    // The test expects exactly one line, so earlier output has to go first.
    clearLog();
    InputAction& typo = input->action("Vuelaa");
    EXPECT_EQ(&input->action("Vuelaa"), &typo);
    EXPECT_EQ(loggedLines().size(), 1u);
    EXPECT_TRUE(logContains("no action named \"Vuelaa\""));
    EXPECT_EQ(input->findAction("Vuelaa"), nullptr);
    typo.enable();
    input->scriptedKey("Space", true);
    frame(*input);
    EXPECT_FALSE(typo.enabled());
    EXPECT_FALSE(typo.isPressed());
}

TEST(InputAction, TheControlPushedFurthestWins) {
    auto input = makeInput();
    InputAction& move = input->action("Move");
    input->scriptedPadAxis("leftx", -0.5f);
    input->scriptedKey("Right", true);
    frame(*input);
    // Strength counts, not sign or order: 1 from the key beats 0.5 from the stick.
    EXPECT_EQ(move.readFloat(), 1.0f);
    input->scriptedKey("Right", false);
    frame(*input);
    // The stick sent no new change; its held value takes over once the key is up.
    EXPECT_EQ(move.readFloat(), -0.5f);
}
