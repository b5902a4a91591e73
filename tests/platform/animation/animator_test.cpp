// The Animator component in a world: content loading of its animation set, the pose and
// events applied to its entity and children, its clocks, and what disabling does.
#include "platform/animation/animator.h"
#include "case_names.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/run_settings.h"
#include "platform/core/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

using platform::Animator;
using platform::World;

// Something for the clips to drive: a float field, a vector field and an operation.
class Glow : public platform::Component {
  public:
    // Starts at 1, the same value as the clip's first key, so the change to look for is the step
    // to 0.25.
    float intensity = 1;
    platform::Vec2 size;
    // Keeps each call's argument, which lets a test tell an event fired once from one fired twice.
    std::vector<int> flashes;
    void flash(int times) { flashes.push_back(times); }
};

// Has no fields of its own; clips drive only the enabled flag that it gets from Component.
class Latch : public platform::Component {};

}  // namespace

// Registers the names that the JSON uses: "Glow.intensity" and "Glow.size.x" for tracks and
// "flash" for events.
QUIMBY_COMPONENT(Glow, t) {
    QUIMBY_FIELDS(t, intensity, size);
    QUIMBY_OPS(t, flash);
}
// The empty body still registers the type, so that a scene can create a Latch by name.
QUIMBY_COMPONENT(Latch, t) {}

namespace {

// A one-second clip with a change at 0.5 in the bool track, the stepped float and the event, and a
// position that is halfway, at 1, at that moment. The "Ghost" track names a child that the scene
// does not have.
const char* kDoorClip = R"({
  "length": 1,
  "tracks": [
    {"type": "float", "property": "position.x", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]},
    {"type": "bool", "path": "Lock", "property": "Latch.enabled",
     "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]},
    {"type": "float", "property": "Glow.intensity", "interpolation": "step",
     "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0.25}]},
    {"type": "float", "property": "Glow.size.x", "keys": [{"time": 0, "value": 3}]},
    {"type": "float", "path": "Ghost", "property": "rotation", "keys": [{"time": 0, "value": 1}]}
  ],
  "events": [{"time": 0.5, "function": "flash", "int": 7}]
})";

class AnimAnimator : public testing::Test {
  protected:
    // Writes the content to a temporary folder with a random suffix, so that runs at the same time
    // do not share files. The log is cleared because one test counts its lines.
    AnimAnimator() {
        root_ = std::filesystem::temp_directory_path() /
                ("quimby-anim-content-" + std::to_string(std::random_device{}()));
        write("anim/door.clip.json", kDoorClip);
        // Both states play the same clip, so only the "shut" parameter and the state name tell
        // them apart.
        write("anim/door.controller.json", R"({
          "parameters": [{"name": "shut", "type": "bool"}],
          "states": [{"name": "open", "clip": "door.clip.json"},
                     {"name": "closed", "clip": "door.clip.json"}],
          "transitions": [{"from": "open", "to": "closed",
                           "conditions": [{"parameter": "shut", "mode": "true"}]}]})");
        platform::setLogEcho(false);
        platform::clearLog();
    }
    // Turns the global log echo back on for later tests. Removal takes an error code because an
    // exception leaving a destructor would end the program.
    ~AnimAnimator() override {
        platform::setLogEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    void write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root_ / relative).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a scene loads it.
        std::ofstream(root_ / relative) << text;
    }

    // A world with the installed systems and a scene of `entities`.
    std::unique_ptr<World> scene(const std::string& entities) {
        auto world = std::make_unique<World>(std::make_shared<platform::Content>(root_));
        // Systems are in place before the entities load, so the first step already runs the
        // animators.
        platform::installSystems(*world, platform::runSettings());
        world->loadSceneDocument(nlohmann::json::parse(R"({"entities": )" + entities + "}"),
                                 {"test", -1, ""});
        return world;
    }

    // Extra animator fields are pasted right after the controller path, so the text passed in must
    // begin with a comma.
    static std::string door(const std::string& animatorFields = "") {
        return R"([{"name": "Door", "components": [
                     {"type": "Animator", "controller": "anim/door.controller.json")" +
               animatorFields + R"(}, {"type": "Glow"}],
                   "children": [{"name": "Lock", "components": [{"type": "Latch"}]}]}])";
    }

    std::filesystem::path root_;
};

TEST_F(AnimAnimator, WritesThePoseAndCallsEventsOnItsEntity) {
    auto world = scene(door());
    platform::Entity* e = world->findByName("Door");
    auto* glow = e->getComponent<Glow>();
    auto* latch = e->findChild("Lock")->getComponent<Latch>();
    // At 0.25 the bool and the stepped float still hold their first keys, and size.x has its
    // single key's value.
    world->step(0.25);
    EXPECT_TRUE(latch->enabled());
    EXPECT_FLOAT_EQ(glow->intensity, 1);
    EXPECT_FLOAT_EQ(glow->size.x, 3);
    // Time reaches 0.5 exactly: x is halfway from 0 to 2, the latch goes off, the intensity steps
    // to 0.25 and the event fires with 7.
    world->step(0.25);
    EXPECT_FLOAT_EQ(e->localPosition().x, 1);
    EXPECT_FALSE(latch->enabled());
    EXPECT_FLOAT_EQ(glow->intensity, 0.25f);
    EXPECT_EQ(glow->flashes, std::vector<int>{7});
    // Moves on to 0.75, past the event, which must not fire a second time.
    world->step(0.25);
    EXPECT_EQ(glow->flashes, std::vector<int>{7});
    // The missing child is reported once, not every frame.
    int ghostLines = 0;
    // Three steps have tried to drive the missing child by now, so a report on each frame would
    // give three lines.
    for (const std::string& line : platform::loggedLines())
        ghostLines += line.find("no child 'Ghost'") != std::string::npos;
    EXPECT_EQ(ghostLines, 1);
}

// A closing bubble ends by switching its own entity off, which resets its animator while the
// animator is still writing: the rest of that frame's output and events still arrive.
TEST_F(AnimAnimator, AClipMaySwitchOffItsOwnEntity) {
    // The "active" track comes before the intensity track and the event has the same time as the
    // switch-off, so both have to get through after the entity has gone off.
    write("anim/hide.clip.json", R"({"length": 1, "tracks": [
        {"type": "bool", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]},
        {"type": "float", "property": "Glow.intensity", "keys": [{"time": 0, "value": 0.5}]}],
      "events": [{"time": 0.5, "function": "flash", "int": 1}]})");
    write("anim/hide.controller.json",
          R"({"states": [{"name": "close", "clip": "hide.clip.json"}]})");
    auto world = scene(R"([{"name": "Bubble", "components": [
        {"type": "Animator", "controller": "anim/hide.controller.json"}, {"type": "Glow"}]}])");
    platform::Entity* e = world->findByName("Bubble", true);
    world->step(0.25);
    world->step(0.25);
    EXPECT_FALSE(e->activeSelf());
    EXPECT_FLOAT_EQ(e->getComponent<Glow>()->intensity, 0.5f);
    EXPECT_EQ(e->getComponent<Glow>()->flashes, std::vector<int>{1});
    // Without the switch-off this step would bring the clip to 0.75.
    world->step(0.25);  // off: no more frames of it
    EXPECT_EQ(e->getComponent<Glow>()->flashes, std::vector<int>{1});
}

// With timeScale at 0 the default animator stands still, while the unscaled one adds up two steps
// of 0.25 and is halfway through its one-second clip.
TEST_F(AnimAnimator, RunsOnTheClockOfItsUpdateMode) {
    auto world = scene(R"([
      {"name": "Game", "components": [{"type": "Animator", "controller": "anim/door.controller.json"}]},
      {"name": "Menu", "components": [{"type": "Animator", "controller": "anim/door.controller.json",
                                       "updateMode": "unscaledTime"}]}])");
    world->time().timeScale = 0;
    world->step(0.25);
    world->step(0.25);
    EXPECT_FLOAT_EQ(world->findByName("Game")->getComponent<Animator>()->normalizedTime(), 0);
    EXPECT_FLOAT_EQ(world->findByName("Menu")->getComponent<Animator>()->normalizedTime(), 0.5f);
}

class AnimAnimatorDisable : public AnimAnimator, public testing::WithParamInterface<bool> {};

// Switching the entity off and on puts the animator back in its first state, "open", and clears
// "shut"; with keepStateOnDisable both survive.
TEST_P(AnimAnimatorDisable, ForgetsItsStateUnlessToldToKeepIt) {
    bool keep = GetParam();
    auto world = scene(door(keep ? R"(, "keepStateOnDisable": true)" : ""));
    platform::Entity* e = world->findByName("Door");
    auto* animator = e->getComponent<Animator>();
    // The transition needs this parameter, and the step below is what takes it, so the animator
    // has left its starting state before it is disabled.
    animator->setBool("shut", true);
    world->step(0.1);
    ASSERT_TRUE(animator->isInState("closed"));
    e->setActive(false);
    e->setActive(true);
    EXPECT_EQ(animator->currentStateName(), keep ? "closed" : "open");
    EXPECT_EQ(animator->getBool("shut"), keep);
}

INSTANTIATE_TEST_SUITE_P(Keep, AnimAnimatorDisable, testing::Bool(),
                         testsupport::caseNames([](bool keep) { return keep ? "true" : "false"; }));

// The controller field is raw JSON pasted into the scene, so a path carries its own quotes and a
// bare 3 is a number. The expected parts may stand anywhere in the message.
struct BadSetCase {
    const char* name;
    const char* controllerField;
    std::vector<std::string> expected;
};

class AnimAnimatorBadSet : public AnimAnimator, public testing::WithParamInterface<BadSetCase> {};

TEST_P(AnimAnimatorBadSet, FailsTheSceneNamingEntityFieldAndFile) {
    // Written for all the cases, though only the one with a clip path leaving the content folder
    // loads it.
    write("anim/broken.controller.json",
          R"({"states": [{"name": "open", "clip": "../../outside.clip.json"}]})");
    std::string entities =
        R"([{"name": "Door", "components": [{"type": "Animator", "controller": )" +
        std::string(GetParam().controllerField) + "}]}]";
    try {
        scene(entities);
        // Reached only if loading did not throw. FAIL records the failure and returns, so it does
        // not end up in the catch below.
        FAIL() << "no error";
    } catch (const platform::ContentError& e) {
        // Only ContentError is caught; a different exception escapes the body and gtest reports it
        // as a failure.
        std::string message = e.what();
        for (const std::string& part : GetParam().expected)
            EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

// Covers a controller file that does not exist, a controller whose clip lies outside the content
// folder, and a field that is not a path. The second expects both the controller file and the
// state that named the clip.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimAnimatorBadSet,
    testing::Values(BadSetCase{"Missing",
                               R"("anim/gone.controller.json")",
                               {"entity 'Door'", "field 'controller'",
                                "anim/gone.controller.json: cannot open the file"}},
                    BadSetCase{
                        "ClipOutsideContent",
                        R"("anim/broken.controller.json")",
                        {"field 'controller'", "anim/broken.controller.json: states[0] 'open'",
                         "leaves the content folder"}},
                    BadSetCase{"NotAPath", "3", {"field 'controller'", "content path"}}),
    testsupport::caseNames([](const BadSetCase& c) { return c.name; }));

}  // namespace
