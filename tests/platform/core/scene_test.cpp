// Scene loads by index and name, background loads held back, entities kept across loads,
// templates with overrides and references, and finds.
#include <gtest/gtest.h>

#include <functional>

#include "core_test_support.h"
#include "platform/core/world_system.h"

using namespace platform;
using coretest::ContentFolder;
using coretest::Recorder;

namespace {

class ScenesFixture : public ::testing::Test {
  protected:
    // Row order gives the build indices: start 0, menu 1, level 2. The level is built for the
    // reference tests: a coin from a template with overrides, a door that one override points to,
    // and a pointer aimed at the coin. Every file is written before the world reads the folder,
    // and each test begins in the start scene.
    void SetUp() override {
        folder.write("build.json", R"({"scenes": [
            {"name": "start", "file": "scenes/start.json"},
            {"name": "menu", "file": "scenes/menu.json"},
            {"name": "level", "file": "scenes/level.json"}]})");
        folder.write("layers.json", R"({"layers": ["Default", "Player", "noPlayer"]})");
        folder.write("scenes/start.json", R"({"entities": [{"name": "Boot", "tag": "Boot"}]})");
        folder.write("scenes/menu.json", R"({"entities": [{"name": "Menu", "tag": "Menu"}]})");
        folder.write("templates/coin.json", R"({"name": "Coin", "tag": "Coin", "layer": "noPlayer",
            "components": [{"type": "Recorder", "label": "coin", "counter": 1, "target": "sparkle"}],
            "children": [{"id": "sparkle", "name": "Sparkle", "components": [{"type": "Recorder", "label": "spark"}]}]})");
        folder.write("scenes/level.json", R"({"entities": [
            {"id": "door", "name": "Door", "tag": "Door"},
            {"template": "templates/coin.json", "id": "c1", "name": "Coin 1", "position": [3, 2],
             "overrides": {"Recorder": {"counter": 5}, "Sparkle/Recorder": {"target": "door"}}},
            {"name": "Pointer", "components": [{"type": "Recorder", "target": "c1", "numbers": [1, 2, 3],
                                               "offset": [0.5, -1]}]}]})");
        world = std::make_unique<World>(folder.content());
        world->loadSceneNow(0);
    }
    ContentFolder folder;
    // Declared after the folder, so the world is destroyed first, while its content files still
    // exist.
    std::unique_ptr<World> world;
};

}  // namespace

TEST_F(ScenesFixture, LoadByNameOrIndexHappensAtTheEndOfTheFrame) {
    world->loadScene("menu");
    // The call only asks for the load: the old scene and its entities stay usable until the step
    // has run.
    EXPECT_EQ(world->activeScene().name, "start");
    EXPECT_NE(world->findWithTag("Boot"), nullptr);
    world->step(1.0 / 60.0);
    EXPECT_EQ(world->activeScene().name, "menu");
    EXPECT_EQ(world->activeScene().buildIndex, 1);
    EXPECT_EQ(world->findWithTag("Boot"), nullptr);
    world->loadScene(2);
    world->step(1.0 / 60.0);
    EXPECT_EQ(world->activeScene().name, "level");
}

// A scene's physics steps fall on the same frames however it was reached: the load starts the
// fixed-step clock again, so a level reached after some frames of another scene (at 60 frames a
// second against 50 physics steps) steps as one started first.
TEST_F(ScenesFixture, AScenesPhysicsStartsOnItsOwnFirstFrame) {
    // Counts the fixed steps of the world it is installed in; each of the two worlds gets its own.
    struct StepLog final : WorldSystem {
        void fixedStep(World&, double) override { ++steps; }
        int steps = 0;
    };
    auto stepsPerFrame = [](World& world, int frames) {
        StepLog* log = world.system<StepLog>();
        std::vector<int> pattern;
        for (int i = 0; i < frames; ++i) {
            // The difference across one frame gives that frame's own steps, so two runs compare
            // frame by frame even if their totals differ.
            int before = log->steps;
            world.step(1.0 / 60.0);
            pattern.push_back(log->steps - before);
        }
        return pattern;
    };
    World fresh(folder.content());
    fresh.addSystem<StepLog>();
    fresh.loadSceneNow("level");
    const std::vector<int> first = stepsPerFrame(fresh, 12);

    world->addSystem<StepLog>();
    // Without the restart the carried time would show. These 7 frames and the loading one make
    // 0.133 s: 6 steps of 0.02 s with 0.013 s left over. The level's first frame would then reach
    // 0.03 s and step at once, while in the fresh world it has only 0.017 s and does not step.
    for (int i = 0; i < 7; ++i) world->step(1.0 / 60.0);  // the start scene, off the beat
    world->loadScene("level");
    // The load comes at the end of this frame, so its steps still belong to the start scene and
    // counting begins with the next frame.
    world->step(1.0 / 60.0);  // the frame that loads it
    ASSERT_EQ(world->activeScene().name, "level");
    EXPECT_EQ(stepsPerFrame(*world, 12), first);
}

TEST_F(ScenesFixture, BackgroundLoadWaitsAtNinetyPercentUntilReleased) {
    // The menu asked for by build index and by name.
    const std::vector<std::function<std::shared_ptr<SceneLoadOperation>()>> requests = {
        [&] { return world->loadSceneAsync(1); },
        [&] { return world->loadSceneAsync("menu"); },
    };
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "by build index" : "by name");
        // Goes back to the start scene, so the second request does not find the menu already
        // active from the first.
        world->loadSceneNow(0);
        auto op = requests[i]();
        // Set before any frame is stepped; otherwise the load could finish before it is held.
        op->allowSceneActivation = false;
        coretest::step(*world, 5);
        EXPECT_FLOAT_EQ(op->progress(), 0.9f);
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(world->activeScene().name, "start");
        // Releasing changes nothing by itself; the next step makes the switch and completes the
        // operation.
        op->allowSceneActivation = true;
        world->step(1.0 / 60.0);
        EXPECT_TRUE(op->isDone());
        EXPECT_FLOAT_EQ(op->progress(), 1.0f);
        EXPECT_EQ(world->activeScene().name, "menu");
    }
}

TEST_F(ScenesFixture, KeptEntitiesSurviveLoadsAndHearOfThem) {
    Entity* manager = world->createEntity("Manager");
    Recorder* r = manager->addComponent<Recorder>();
    world->keepAcrossLoads(manager);
    std::vector<int> loaded;
    // The handler is tied to the recorder, which lives on the kept entity, so it must still be
    // called for the second load.
    world->addSceneLoadedHandler(*r, [&](const SceneInfo& s) { loaded.push_back(s.buildIndex); });
    world->loadScene("menu");
    world->step(1.0 / 60.0);
    world->loadScene("level");
    world->step(1.0 / 60.0);
    // Compares pointers: the same entity has to survive, not a copy made in the new scene.
    EXPECT_EQ(world->findByName("Manager"), manager);
    EXPECT_EQ(loaded, (std::vector<int>{1, 2}));
}

TEST_F(ScenesFixture, TemplatesResolveTheirOwnIdsAndOverridesResolveTheScenes) {
    world->loadSceneNow("level");
    Entity* coin = world->findByName("Coin 1");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->tag(), "Coin");
    // Layers are numbered by their place in layers.json, so "noPlayer" is 2.
    EXPECT_EQ(coin->layer(), 2);
    EXPECT_EQ(coin->position(), (Vec2{3, 2}));
    Recorder* coinRec = coin->getComponent<Recorder>();
    // The scene's override of 5 wins over the template's 1.
    EXPECT_EQ(coinRec->counter, 5);
    // "sparkle" is an id inside the template, so it must lead to this coin's own child.
    EXPECT_EQ(coinRec->target.get(), coin->findChild("Sparkle"));
    // This target comes from an override written in the scene, so its "door" is looked up among
    // the scene's ids, although the component belongs to the template.
    EXPECT_EQ(coin->findChild("Sparkle")->getComponent<Recorder>()->target.get(),
              world->findByName("Door"));
    Recorder* pointer = world->findByName("Pointer")->getComponent<Recorder>();
    // "c1" is the id the scene gives the instance, and it leads to the root of what the template
    // made.
    EXPECT_EQ(pointer->target.get(), coin);
    EXPECT_EQ(pointer->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pointer->offset, (Vec2{0.5f, -1}));

    TemplateRef prefab = loadTemplate(*world, "templates/coin.json");
    Entity* copy = world->instantiate(prefab, {7, 1});
    EXPECT_EQ(copy->position(), (Vec2{7, 1}));
    // A second instance has to refer to its own child, not to that of the coin already in the
    // scene.
    EXPECT_EQ(copy->getComponent<Recorder>()->target.get(), copy->findChild("Sparkle"));
}

TEST_F(ScenesFixture, FindsByTypeTagAndName) {
    world->loadSceneNow("level");
    // The coin, its Sparkle child and the pointer carry one each, so components on children count
    // too.
    EXPECT_EQ(world->findAll<Recorder>().size(), 3u);
    EXPECT_EQ(world->findFirst<Recorder>()->entity().name(), "Coin 1");
    EXPECT_EQ(world->findWithTag("Door")->name(), "Door");
    // Switching the door off hides it from finds by tag and by name, unless inactive entities are
    // asked for.
    world->findByName("Door")->setActive(false);
    EXPECT_EQ(world->findWithTag("Door"), nullptr);
    EXPECT_EQ(world->findByName("Door"), nullptr);
    EXPECT_NE(world->findByName("Door", true), nullptr);
}
