/*
 * Checks that broken clip and controller JSON is refused with a message that helps find the
 * mistake. A table pairs each broken text with fragments its message must contain, and one
 * parameterised test sends the text to the clip parser or the controller builder, catches the
 * AnimationError and looks for every fragment. Small helpers put the controller texts together so
 * that a case shows little more than its own mistake.
 */
#include "anim_fixture.h"
#include "case_names.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Selects the entry point: parseClip for a clip on its own, makeController for a controller
// together with the clips it names.
enum class Kind { Clip, Controller };

struct ErrorCase {
    const char* name;
    Kind kind;
    // A std::string rather than a literal, since many controller cases are joined from pieces at
    // run time.
    std::string json;
    // Each part must occur somewhere in the message, in any order, so the wording between them can
    // change without breaking the test.
    std::vector<std::string> expected;  // parts of the message
};

// The arguments are pasted in as they are, so each must be a complete JSON array. No default state
// is written, which leaves the cases for other mistakes free of that field.
std::string controllerWith(const std::string& states, const std::string& transitions,
                           const std::string& params = "[]") {
    return R"({"parameters": )" + params + R"(, "states": )" + states + R"(, "transitions": )" +
           transitions + "}";
}

// Both states are valid and their clips exist in the test's clip set, so an error in a case built
// on them comes from what the case adds.
const std::string kTwoStates =
    R"([{"name": "idle", "clip": "idle.json"}, {"name": "walk", "clip": "walk.json"}])";
// One parameter each of type bool, trigger and int, so a condition can be wrong for its
// parameter's type: mode "set" fits a trigger but not the bool "walking", and 1.5 is no value for
// the int "n".
const std::string kParams =
    R"([{"name": "walking", "type": "bool"}, {"name": "hit", "type": "trigger"},
        {"name": "n", "type": "int"}])";

// Wraps a single transition in an array, which is why the messages in these cases speak of
// transitions[0].
std::string transition(const std::string& body) {
    return "[" + body + "]";
}

// Each text should hold one mistake, because a second one could be reported first and hide the one
// under test. Indexes in the expected parts count from 0: in KeyAfterLength the key at 1.5 s is
// the second, so keys[1]. NumberOverflow is well-formed text, but 1e999 does not fit a double, and
// it is reported like broken JSON. NeverFires has neither a condition nor an exit time, so nothing
// could ever start that transition.
std::vector<ErrorCase> cases() {
    // For problems inside a clip that a controller names, the parts ask for both levels:
    // BrokenClip expects the state, the clip's file name and the clip's own error, so the reader
    // can follow the chain from the controller down.
    return {
        {"NotJson", Kind::Clip, "{\"length\": ", {"clip.json", "not valid JSON"}},
        {"NumberOverflow", Kind::Clip, "{\"length\": 1e999}", {"clip.json", "not valid JSON"}},
        {"NoLength", Kind::Clip, "{}", {"clip.json", "'length' is missing"}},
        {"ZeroLength", Kind::Clip, R"({"length": 0})", {"'length'", "greater than 0"}},
        {"UnknownField", Kind::Clip, R"({"length": 1, "lenght": 2})", {"unknown field 'lenght'"}},
        {"BadTrackType",
         Kind::Clip,
         R"({"length": 1, "tracks": [{"type": "colour"}]})",
         {"tracks[0]", "'type'", "'colour'"}},
        {"KeyAfterLength",
         Kind::Clip,
         R"({"length": 1, "tracks": [{"type": "float", "property": "rotation",
             "keys": [{"time": 0, "value": 0}, {"time": 1.5, "value": 1}]}]})",
         {"tracks[0] (float 'rotation')", "keys[1]", "after the clip's length"}},
        {"KeysOutOfOrder",
         Kind::Clip,
         R"({"length": 1, "tracks": [{"type": "float", "path": "Arm", "property": "rotation",
             "keys": [{"time": 0.5, "value": 0}, {"time": 0.2, "value": 1}]}]})",
         {"(float 'rotation' on 'Arm')", "keys[1]", "time order"}},
        {"FrameWithoutRate",
         Kind::Clip,
         R"({"length": 1, "events": [{"frame": 2, "function": "go"}]})",
         {"events[0]", "'sampleRate'"}},
        {"BadProperty",
         Kind::Clip,
         R"({"length": 1, "tracks": [{"type": "float", "property": "size",
             "keys": [{"time": 0, "value": 0}]}]})",
         {"tracks[0]", "'size'", "component field"}},
        {"BoolValueNotBool",
         Kind::Clip,
         R"({"length": 1, "tracks": [{"type": "bool", "property": "active",
             "keys": [{"time": 0, "value": 1}]}]})",
         {"keys[0]", "'value'", "true or false"}},
        {"EmptyKeys",
         Kind::Clip,
         R"({"length": 1, "tracks": [{"type": "sprite", "keys": []}]})",
         {"tracks[0] (sprite)", "at least one key"}},
        {"SameTrackTwice",
         Kind::Clip,
         R"({"length": 1, "tracks": [
             {"type": "bool", "property": "active", "keys": [{"time": 0, "value": true}]},
             {"type": "bool", "property": "active", "keys": [{"time": 0, "value": false}]}]})",
         {"tracks[1]", "same property"}},
        {"EventTwoArguments",
         Kind::Clip,
         R"({"length": 1, "events": [{"time": 0, "function": "go", "int": 1, "string": "x"}]})",
         {"events[0] ('go')", "at most one argument"}},
        {"NoStates", Kind::Controller, R"({"states": []})", {"test.controller.json", "'states'"}},
        {"MissingClip",
         Kind::Controller,
         R"({"states": [{"name": "idle", "clip": "gone.json"}]})",
         {"states[0] 'idle'", "'gone.json'", "cannot open"}},
        {"BrokenClip",
         Kind::Controller,
         R"({"states": [{"name": "idle", "clip": "bad.json"}]})",
         {"states[0] 'idle'", "bad.json", "'length' is missing"}},
        {"DuplicateState",
         Kind::Controller,
         R"({"states": [{"name": "idle", "clip": "idle.json"}, {"name": "idle", "clip": "walk.json"}]})",
         {"states[1] 'idle'", "repeats the state name"}},
        {"UnknownDefault",
         Kind::Controller,
         R"({"defaultState": "run", "states": )" + kTwoStates + "}",
         {"test.controller.json", "'defaultState'", "'run'"}},
        {"TransitionToUnknownState",
         Kind::Controller,
         controllerWith(kTwoStates, transition(R"({"from": "idle", "to": "run", "exitTime": 1})")),
         {"transitions[0] (idle -> run)", "'to'", "names no state: 'run'"}},
        {"TransitionFromUnknownState",
         Kind::Controller,
         controllerWith(kTwoStates, transition(R"({"from": "jump", "to": "idle", "exitTime": 1})")),
         {"transitions[0] (jump -> idle)", "'from'", "'jump'"}},
        {"UnknownParameter",
         Kind::Controller,
         controllerWith(kTwoStates, transition(R"({"from": "idle", "to": "walk",
                                       "conditions": [{"parameter": "walkin", "mode": "true"}]})"),
                        kParams),
         {"transitions[0] (idle -> walk)", "conditions[0]", "names no parameter: 'walkin'"}},
        {"ModeDoesNotFitType",
         Kind::Controller,
         controllerWith(kTwoStates, transition(R"({"from": "idle", "to": "walk",
                                       "conditions": [{"parameter": "walking", "mode": "set"}]})"),
                        kParams),
         {"conditions[0]", "'set' does not apply to the bool parameter 'walking'"}},
        {"IntConditionNeedsWholeValue",
         Kind::Controller,
         controllerWith(kTwoStates, transition(R"({"from": "idle", "to": "walk",
                                       "conditions": [{"parameter": "n", "mode": "equals", "value": 1.5}]})"),
                        kParams),
         {"conditions[0]", "'value'", "whole number"}},
        {"NeverFires",
         Kind::Controller,
         controllerWith(kTwoStates, transition(R"({"from": "idle", "to": "walk"})")),
         {"transitions[0] (idle -> walk)", "never fire"}},
        {"SelfFlagOnStateTransition",
         Kind::Controller,
         controllerWith(kTwoStates, transition(R"({"from": "idle", "to": "walk", "exitTime": 1,
                                                   "canTransitionToSelf": true})")),
         {"'canTransitionToSelf'", "any-state"}},
        {"TwoDurations",
         Kind::Controller,
         controllerWith(kTwoStates, transition(R"({"from": "idle", "to": "walk", "exitTime": 1,
                                                   "duration": 0.1, "normalizedDuration": 0.1})")),
         {"transitions[0]", "not both"}},
        {"DuplicateParameter",
         Kind::Controller,
         controllerWith(kTwoStates, "[]",
                        R"([{"name": "a", "type": "bool"}, {"name": "a", "type": "int"}])"),
         {"parameters[1] 'a'", "repeats"}},
        {"TriggerDefault",
         Kind::Controller,
         controllerWith(kTwoStates, "[]",
                        R"([{"name": "go", "type": "trigger", "default": true}])"),
         {"parameters[0] 'go'", "'default'"}},
        {"SpeedParameterNotFloat",
         Kind::Controller,
         R"({"parameters": [{"name": "n", "type": "int"}],
             "states": [{"name": "idle", "clip": "idle.json", "speedParameter": "n"}]})",
         {"states[0] 'idle'", "'speedParameter'", "not a float parameter"}},
    };
}

// One test per table row, so a failing message is reported under the name of its case.
class AnimParseErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(AnimParseErrors, NameTheFileTheItemAndTheProblem) {
    const ErrorCase& c = GetParam();
    // The first two clips are valid. "bad.json" lacks its length and is named by the BrokenClip
    // case alone. "gone.json" is left out of the map, which is what makes MissingClip fail to open
    // it; adding a clip of that name here would break that case.
    animtest::Clips clips = {{"idle.json", animtest::constantClip(1, true, "rotation", 0)},
                             {"walk.json", animtest::constantClip(1, true, "rotation", 1)},
                             {"bad.json", "{}"}};
    // Either call is expected to throw. An exception of another type is not caught below, and
    // gtest then reports it as a failure of the case.
    try {
        if (c.kind == Kind::Clip)
            platform::parseClip(c.json, "clip.json");
        else
            animtest::makeController(c.json, clips);
        // Reached when the text was accepted. FAIL leaves the test here, so the check of the
        // message is not run.
        FAIL() << "no error for " << c.name;
    } catch (const platform::AnimationError& e) {
        std::string message = e.what();
        // Checks each part separately and goes on after a miss, so one run shows every part that
        // is absent along with the full message.
        for (const std::string& part : c.expected)
            EXPECT_NE(message.find(part), std::string::npos)
                << "'" << part << "' not in: " << message;
    }
}

// gtest needs these names to be unique and made of letters, digits and underscores, so a new row's
// name has to follow that.
INSTANTIATE_TEST_SUITE_P(Files, AnimParseErrors, testing::ValuesIn(cases()),
                         testsupport::caseNames([](const ErrorCase& c) { return c.name; }));

}  // namespace
