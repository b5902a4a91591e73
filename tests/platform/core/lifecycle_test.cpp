// Creation, enable, start and update order; spawning and destruction during a frame.
#include <gtest/gtest.h>

#include "case_names.h"
#include "core_test_support.h"
#include "platform/core/registry.h"

using namespace platform;
using coretest::count;
using coretest::journal;
using coretest::Recorder;

namespace {

// A stands before E in the document, so E's hooks coming first in the journal shows that execution
// order decides, not the order of the entities.
nlohmann::json twoRecorders() {
    return nlohmann::json::parse(R"({"entities": [
        {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
        {"name": "E", "components": [{"type": "EarlyRecorder", "label": "e"}]}
    ]})");
}

// Adds one recorder in the middle of a frame. The label is set only after addComponent returns, so
// hooks that run inside that call are still journalled under the default "r".
class Spawner : public Component {
  public:
    Entity* made = nullptr;
    void update() override {
        // Spawns only once, so later frames show the hooks of a single recorder.
        if (made) return;
        made = world().createEntity("Spawned");
        made->addComponent<Recorder>()->label = "s";
        journal().push_back("spawned");
    }
};

// Asks for its own entity's destruction from inside update, while the frame is still running the
// hooks of that entity's components.
class SelfDestroyer : public Component {
  public:
    void update() override {
        world().destroy(&entity());
        journal().push_back("asked");
    }
};

}  // namespace

TEST(Lifecycle, SceneLoadRunsCreationThenNotificationThenStartInExecutionOrder) {
    journal().clear();
    World world;
    Entity* holder = world.createEntity("Holder");
    // The kept recorder survives the load and hears of it, which puts the notification in the
    // journal between the creation hooks and the first start.
    world.keepAcrossLoads(holder);
    Recorder* keeper = holder->addComponent<Recorder>();
    world.addSceneLoadedHandler(
        *keeper, [](const SceneInfo& s) { journal().push_back("loaded:" + s.name); });
    // Drops the kept recorder's own awake and enable, so the journal begins with the load.
    journal().clear();

    world.loadSceneDocument(twoRecorders(), {"test", -1, ""});
    world.step(1.0 / 60.0);

    // Each recorder is enabled right after it awakes, and the handler hears of the load once all
    // are created but before any starts. Between equal execution orders the older one, r, goes
    // before a. No fixed step appears, because one frame of 1/60 s is shorter than the 0.02 s
    // step.
    std::vector<std::string> expected = {"e:awake", "e:enable", "a:awake", "a:enable",
                                         "loaded:test",
                                         // the kept recorder also starts in this first frame
                                         "e:start", "r:start", "a:start", "e:update", "r:update",
                                         "a:update", "e:late", "r:late", "a:late"};
    EXPECT_EQ(journal(), expected);
}

TEST(Lifecycle, ComponentMadeDuringAFrameIsCreatedAtOnceAndStartsBeforeItsFirstUpdate) {
    journal().clear();
    World world;
    Spawner* spawner = world.createEntity("Spawner")->addComponent<Spawner>();
    world.step(1.0 / 60.0);
    // Creation ran inside addComponent, before the spawner named the recorder.
    std::vector<std::string> firstFrame = {"r:awake", "r:enable", "spawned"};
    EXPECT_EQ(journal(), firstFrame);

    journal().clear();
    world.step(1.0 / 60.0);
    // Two frames make 0.033 s, so the first fixed step of 0.02 s falls due here, and start has to
    // come before it as well as before update. The label is "s" by now.
    std::vector<std::string> secondFrame = {"s:start", "s:fixed", "s:update", "s:late"};
    EXPECT_EQ(journal(), secondFrame);
    EXPECT_NE(spawner->made, nullptr);
}

TEST(Lifecycle, DestructionHappensAtTheEndOfTheFrameAndEmptiesReferences) {
    journal().clear();
    World world;
    Entity* doomed = world.createEntity("Doomed");
    doomed->addComponent<SelfDestroyer>();
    Recorder* rec = doomed->addComponent<Recorder>();
    // The child is never marked itself; it has to go with its parent.
    Entity* child = world.createEntity("Child", doomed);
    // References are taken before the step so that they can show afterwards that they turned empty
    // instead of pointing to destroyed objects.
    Ref<Entity> childRef(child);
    Ref<Recorder> recRef(rec);
    world.step(1.0 / 60.0);

    // The marked entity still ran its update and late update in that frame.
    EXPECT_EQ(count("r:update"), 1);
    EXPECT_EQ(count("r:late"), 1);
    EXPECT_EQ(count("r:disable"), 1);
    EXPECT_EQ(count("r:destroy"), 1);
    EXPECT_FALSE(recRef);
    EXPECT_FALSE(childRef);
    // The second argument includes inactive entities, so a null result means the entity is gone
    // and not merely switched off.
    EXPECT_EQ(world.findByName("Doomed", true), nullptr);
}

TEST(Lifecycle, DelayedDestructionWaitsForGameTime) {
    World world;
    Entity* e = world.createEntity("Later");
    Ref<Entity> ref(e);
    world.destroy(e, 1.0);
    // 59 frames make 0.983 s of game time, just short of the delay; the sixtieth completes the
    // second.
    coretest::step(world, 59);
    EXPECT_TRUE(ref);
    coretest::step(world, 1);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, InactiveEntitiesGetNoHooksUntilActivated) {
    journal().clear();
    World world;
    world.loadSceneDocument(nlohmann::json::parse(R"({"entities": [
        {"name": "Panel", "active": false, "components": [{"type": "Recorder", "label": "p"}]}]})"),
                            {"test", -1, ""});
    coretest::step(world, 3);
    EXPECT_TRUE(journal().empty());

    // Activation runs awake and enable inside the call, before any step. The search needs its
    // second argument because the panel is still inactive.
    world.findByName("Panel", true)->setActive(true);
    std::vector<std::string> onActivation = {"p:awake", "p:enable"};
    EXPECT_EQ(journal(), onActivation);
    world.step(1.0 / 60.0);
    EXPECT_EQ(count("p:start"), 1);
    EXPECT_EQ(count("p:update"), 1);

    world.findByName("Panel")->setActive(false);
    // Disabling also takes effect inside the call, so it is counted before the next step.
    EXPECT_EQ(count("p:disable"), 1);
    world.step(1.0 / 60.0);
    EXPECT_EQ(count("p:update"), 1);

    // Shown again: enabled again and updated, but created and started only once.
    world.findByName("Panel", true)->setActive(true);
    EXPECT_EQ(count("p:enable"), 2);
    world.step(1.0 / 60.0);
    EXPECT_EQ(count("p:awake"), 1);
    EXPECT_EQ(count("p:start"), 1);
    EXPECT_EQ(count("p:update"), 2);
}

TEST(Lifecycle, DisabledComponentStartsOnlyWhenEnabled) {
    journal().clear();
    World world;
    Recorder* r = world.createEntity("E")->addComponent<Recorder>();
    // Adding the component has already enabled it, so it is switched off here before its first
    // frame; the start it is still owed must wait until it is enabled again.
    r->setEnabled(false);
    coretest::step(world, 2);
    EXPECT_EQ(count("r:start"), 0);
    r->setEnabled(true);
    world.step(1.0 / 60.0);
    EXPECT_EQ(count("r:start"), 1);
    EXPECT_EQ(count("r:update"), 1);
}

// A frame length, how many such frames to run, and the total of fixed steps they must give.
struct FixedCase {
    double dt;
    int frames;
    int expectedFixedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedSteps, RunAsManyAsTheGameTimeNeeds) {
    journal().clear();
    World world;
    world.createEntity("E")->addComponent<Recorder>();
    coretest::step(world, GetParam().frames, GetParam().dt);
    EXPECT_EQ(count("r:fixed"), GetParam().expectedFixedSteps);
}

// The fixed step is 0.02 s, so the total is the game time divided by 0.02, rounded down: 60 frames
// of 1/60 s make 1 s and 50 steps, and 3 frames of 1/30 s make 0.1 s and 5 steps. The 2 s frame
// counts as a third of a second: 0.333 / 0.02 = 16.7, so 16 steps.
INSTANTIATE_TEST_SUITE_P(FrameTimes, FixedSteps,
                         ::testing::Values(FixedCase{1.0 / 60.0, 60, 50}, FixedCase{0.02, 10, 10},
                                           FixedCase{0.05, 4, 10}, FixedCase{1.0 / 30.0, 3, 5},
                                           // a stall simulates at most a third of a second
                                           FixedCase{2.0, 1, 16}),
                         testsupport::caseNames([](const FixedCase& c) {
                             return testsupport::describe(c.frames, "frames of", c.dt);
                         }));

TEST(Lifecycle, TimeScaleZeroRunsFrameUpdatesButNoFixedSteps) {
    journal().clear();
    World world;
    world.createEntity("E")->addComponent<Recorder>();
    // Scales game time only: the 30 frames still add 30 / 60 = 0.5 s of real time, while updates
    // run with a delta of 0 and the fixed steps have no game time to use up.
    world.time().timeScale = 0;
    coretest::step(world, 30);
    EXPECT_EQ(count("r:fixed"), 0);
    EXPECT_EQ(count("r:update"), 30);
    EXPECT_DOUBLE_EQ(world.time().deltaTime(), 0.0);
    EXPECT_DOUBLE_EQ(world.time().gameTime(), 0.0);
    EXPECT_NEAR(world.time().realTime(), 0.5, 1e-9);
}

TEST(Lifecycle, OperationsAreCalledByName) {
    World world;
    Entity* e = world.createEntity("E");
    Recorder* r = e->addComponent<Recorder>();
    EXPECT_EQ(callOperation(*e, "bump"), 1);
    // A name no component knows is no error; the count of calls is simply 0.
    EXPECT_EQ(callOperation(*e, "missing"), 0);
    EXPECT_EQ(r->counter, 1);
}

namespace {

// A system may hold what an earlier one made (the widgets' text pictures are textures of the
// drawing's renderer), so a world ends its systems last-installed first.
struct EndingSystem : WorldSystem {
    EndingSystem(std::vector<std::string>& ended, std::string name)
        : ended_(ended), name_(std::move(name)) {}
    // Notes the moment of destruction, so the list shows the order in which the world lets go of
    // its systems.
    ~EndingSystem() override { ended_.push_back(name_); }
    std::vector<std::string>& ended_;
    std::string name_;
};
struct FirstSystem : EndingSystem {
    using EndingSystem::EndingSystem;
};
struct SecondSystem : EndingSystem {
    using EndingSystem::EndingSystem;
};

TEST(Lifecycle, AWorldEndsItsSystemsInTheReverseOrderOfTheirInstalling) {
    // Declared outside the block because the systems hold a reference to it and write to it while
    // the world is destroyed at the closing brace.
    std::vector<std::string> ended;
    {
        World world;
        world.addSystem<FirstSystem>(ended, "first");
        world.addSystem<SecondSystem>(ended, "second");
    }
    EXPECT_EQ(ended, (std::vector<std::string>{"second", "first"}));
}

}  // namespace
