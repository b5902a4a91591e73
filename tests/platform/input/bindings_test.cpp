/*
 * Tests how binding documents turn into input actions, with the game's own content and with small
 * inline JSON. The content tests build a World on the repository's content folder, install an
 * InputSystem in it, look actions up by name, then drive controls by script and read the actions
 * back. A scripted change is queued, so it shows in an action after the next frame(). The error
 * tests give broken documents to parseInputActions or loadBindings and search the ContentError
 * text for the expected fragments.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "input_test_support.h"
#include "platform/core/content.h"
#include "platform/core/content_error.h"
#include "platform/core/world.h"
#include "platform/input/input_config.h"

using namespace platform;
using inputtest::frame;

namespace {

// Each call loads a separate Content, so no two worlds in these tests share one.
std::shared_ptr<Content> gameContent() {
    return std::make_shared<Content>(std::filesystem::path(QUIMBY_SOURCE_DIR) / "content");
}

}  // namespace

// of() finds the installed system and never makes one: a world without input says so.
TEST(InputBindings, OfFindsOnlyAnInstalledSystem) {
    World world(gameContent());
    EXPECT_EQ(InputSystem::find(world), nullptr);
    // A try block instead of EXPECT_THROW lets the message be checked along with the type;
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        InputSystem::of(world);
        ADD_FAILURE() << "of() gave an input system in a world without one";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("no input system"), std::string::npos) << e.what();
    }
    // Looks a second time because an of() that made a system before throwing would have left it in
    // the world.
    EXPECT_EQ(InputSystem::find(world), nullptr);
    InputSystem& input = InputSystem::install(world);
    // Compares addresses: of() must return the installed object itself, not an equal one.
    EXPECT_EQ(&InputSystem::of(world), &input);
    EXPECT_NE(input.findAction("Vuela"), nullptr) << "install reads the content's input.json";
}

// A renamed or dropped action, a changed kind or an action left without bindings fails here. An
// action that is in the content but not in this table goes unnoticed, so a new one needs its own
// row.
TEST(InputBindings, TheGameDefinesEveryActionItsComponentsUse) {
    World world(gameContent());
    InputSystem& input = InputSystem::install(world);
    EXPECT_EQ(&InputSystem::of(world), &input);
    const std::pair<const char*, ActionKind> expected[] = {
        {"Moverse", ActionKind::Axis},
        {"moverseVertical", ActionKind::Axis},
        {"Vuela", ActionKind::Button},
        {"Impulsito", ActionKind::Button},
        {"dashRobotizado", ActionKind::Button},
        {"StartInput", ActionKind::Button},
        {"ReturnInput", ActionKind::Button},
        {"Cancel", ActionKind::Button},
        {"Navigate", ActionKind::Vector},
        {"Submit", ActionKind::Button},
        {"DeveloperOverlay", ActionKind::Button},
    };
    for (const auto& [name, kind] : expected) {
        InputAction* a = input.findAction(name);
        // ASSERT, because the pointer is used on the next lines; the first missing name therefore
        // ends the test and later rows go unchecked.
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->kind(), kind) << name;
        // The kind alone would also match an action that no control can reach.
        EXPECT_GT(a->bindingCount(), 0u) << name;
    }
}

// The hero's controls, on the keyboard and the pad, as docs/input.md lists them.
TEST(InputBindings, TheGameControlsReachTheirActions) {
    World world(gameContent());
    InputSystem& input = InputSystem::install(world);
    // Enables the actions by hand, as makeInput does for its own set, so the test does not count
    // on install() for it.
    for (InputAction* a : input.actions()) a->enable();
    struct Case {
        const char* control;
        bool pad;
        const char* action;
        float value;
    };
    // Left and down read -1, right and up read 1. One control may feed several actions: Escape has
    // a row for StartInput and one for Cancel, and pad b one for dashRobotizado and one for
    // Cancel. Down moves Navigate on y, for which readFloat() is expected to give 0, so that row
    // proves the control through the pressed or in-progress check instead.
    const Case cases[] = {
        {"Left", false, "Moverse", -1},
        {"D", false, "Moverse", 1},
        {"dpright", true, "Moverse", 1},
        {"W", false, "moverseVertical", 1},
        {"dpdown", true, "moverseVertical", -1},
        {"Space", false, "Vuela", 1},
        {"a", true, "Vuela", 1},
        {"J", false, "Impulsito", 1},
        {"x", true, "Impulsito", 1},
        {"L", false, "dashRobotizado", 1},
        {"b", true, "dashRobotizado", 1},
        {"Escape", false, "StartInput", 1},
        {"start", true, "StartInput", 1},
        {"Backspace", false, "ReturnInput", 1},
        {"Escape", false, "Cancel", 1},
        {"b", true, "Cancel", 1},
        {"Return", false, "Submit", 1},
        {"Down", false, "Navigate", 0},
        {"F3", false, "DeveloperOverlay", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " -> " + c.action);
        // The pad flag picks the queueing call, since key names and pad button names are separate
        // sets: "a" here is a pad button, "D" a key.
        c.pad ? input.scriptedPadButton(c.control, true) : input.scriptedKey(c.control, true);
        frame(input);
        EXPECT_TRUE(input.action(c.action).wasPressedThisFrame() ||
                    input.action(c.action).inProgress());
        EXPECT_EQ(input.action(c.action).readFloat(), c.value);
        // Lets go and runs a frame before the next row. Otherwise Left from the first row would
        // still be pulling on Moverse when D is tried.
        c.pad ? input.scriptedPadButton(c.control, false) : input.scriptedKey(c.control, false);
        frame(input);
        EXPECT_FALSE(input.action(c.action).inProgress());
    }
    // The pad's y grows downwards while Navigate's grows upwards, so 0.6 must read as -0.6. The
    // rows above have let go of their controls, which leaves the stick as the sole source.
    input.scriptedPadAxis("lefty", 0.6f);
    frame(input);
    EXPECT_FLOAT_EQ(input.action("Navigate").readVec2().y, -0.6f);
}

// Each row is a complete document with a mistake, and its mentions must all occur in the message,
// in no set order. Binding numbers count from zero: in the row with "keys": ["Left"] the faulty
// entry is the second, so the message must say "binding 1".
TEST(InputBindings, BadBindingsNameTheFileActionFieldAndProblem) {
    struct Case {
        const char* document;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {R"({"actions": {"Vuela": {"kind": "button", "bindings": [{"key": "Spcae"}]}}})",
         {"bad.json", "action 'Vuela'", "binding 0", "field 'key'", "unknown key name \"Spcae\""}},
        {R"({"actions": {"Vuela": {"kind": "trigger", "bindings": []}}})",
         {"bad.json", "action 'Vuela'", "field 'kind'", "unknown action kind \"trigger\""}},
        {R"({"actions": {"Vuela": {"bindings": []}}})",
         {"action 'Vuela'", "field 'kind'", "missing"}},
        {R"({"actions": {"M": {"kind": "axis", "bindings": [{"key": "A"}, {"keys": ["Left"]}]}}})",
         {"action 'M'", "binding 1", "field 'keys'", "[negative, positive]"}},
        {R"({"actions": {"M": {"kind": "axis", "bindings": [{"padAxis": "leftz"}]}}})",
         {"field 'padAxis'", "unknown gamepad axis \"leftz\""}},
        {R"({"actions": {"M": {"kind": "button", "bindings": [{"padButton": "z"}]}}})",
         {"field 'padButton'", "unknown gamepad button \"z\""}},
        {R"({"actions": {"M": {"kind": "axis", "bindings": [{"padAxis": "leftx", "deadZone": 1.5}]}}})",
         {"field 'deadZone'", "1.5"}},
        {R"({"actions": {"M": {"kind": "button", "bindings": [{"key": "A", "padButton": "a"}]}}})",
         {"field 'padButton'", "one control"}},
        {R"({"actions": {"M": {"kind": "button", "bindings": [{"button": "A"}]}}})",
         {"field 'button'", "unknown binding field"}},
        {R"({"actions": {"M": {"kind": "button", "bindings": [{"deadZone": 0.1}]}}})",
         {"binding 0", "names no control"}},
        {R"({"actions": {"M": {"kind": "vector", "bindings": [{"stick": "z"}]}}})",
         {"field 'stick'", "\"z\""}},
        {R"({"actions": {"M": {"kind": "button", "bindings": {}}}})",
         {"field 'bindings'", "array"}},
        {R"({"actions": {"M": {"kind": "button", "bindings": [], "extra": 1}}})",
         {"field 'extra'", "unknown field"}},
        {R"({"actions": {"M": {"kind": "button", "bindings": [{"key": "A", "deadZone": 0.1}]}}})",
         {"field 'deadZone'", "only padAxis"}},
        {R"({"actions": {"M": {"kind": "axis", "bindings": [{"dpad": "x", "invert": true}]}}})",
         {"field 'invert'"}},
        {R"({"action": {}})", {"bad.json", "field 'actions'"}},
        {R"([1, 2])", {"bad.json", "field 'actions'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        try {
            // The documents must be valid JSON. A syntax error would throw nlohmann's own
            // exception, which the ContentError handler does not catch.
            parseInputActions(nlohmann::json::parse(c.document), "bad.json");
            // Reached when the document was accepted. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            for (const std::string& m : c.mentions)
                EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
        }
    }
}

// The reference to the old action is read after the reload, so loadBindings must keep replaced
// actions alive and merely make them inert; destroying them would leave such references dangling.
TEST(InputBindings, ReloadingLeavesOldActionsInertAndAFailedLoadKeepsThem) {
    auto input = inputtest::makeInput();
    InputAction& old = input->action("Fly");
    input->loadBindings(
        nlohmann::json::parse(
            R"({"actions": {"Fly": {"kind": "button", "bindings": [{"key": "K"}]}}})"),
        "new.json");
    InputAction& fly = input->action("Fly");
    EXPECT_NE(&fly, &old);
    EXPECT_TRUE(old.inert());
    // makeInput enabled the actions it loaded itself; one that arrives with a later load has to be
    // enabled separately.
    fly.enable();
    input->scriptedKey("K", true);
    frame(*input);
    EXPECT_TRUE(fly.isPressed());
    EXPECT_FALSE(old.isPressed());

    // The unknown kind must throw before the loaded set is replaced, so "Fly" can still be found
    // afterwards.
    EXPECT_THROW(input->loadBindings(
                     nlohmann::json::parse(R"({"actions": {"X": {"kind": "nope"}}})"), "bad.json"),
                 ContentError);
    EXPECT_NE(input->findAction("Fly"), nullptr);
}
