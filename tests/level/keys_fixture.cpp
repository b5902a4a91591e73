/*
 * Sets up a world for tests of level objects and lets them drive it by hand. SetUp builds the
 * world and its manager, then a test calls load with entities made by placed, which also fills in
 * result. From there frames and seconds move the clock, and hero, shot and stone supply colliders
 * for direct calls to trigger handlers. Objects are looked up by name, so names within a scene
 * should differ.
 */
#include "keys_fixture.h"

#include "core/gameMANAGEMENT.h"
#include "game_world.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/storage/data_folder.h"
#include "progression/progressSlots.h"
#include "progression/resultMenu.h"

namespace leveltest {

using nlohmann::json;

void LevelObjectsTest::SetUp() {
    platform::setLogEcho(false);
    platform::clearLog();
    platform::setUserDataFolder(folder.path());
    world = gametest::makeGameWorld();
    world->addSystem<platform::AnimatorSystem>();
    manager = gametest::addNewGameManager(*world);  // the start scene's progress before any play
}

void LevelObjectsTest::TearDown() {
    world.reset();
    platform::setUserDataFolder({});
    platform::setLogEcho(true);
}

json LevelObjectsTest::placed(const std::string& id, const std::string& templateName,
                              json overrides) {
    json e = {{"id", id}, {"name", id}, {"template", "templates/level/" + templateName + ".json"}};
    if (!overrides.empty()) e["overrides"] = std::move(overrides);
    return e;
}

// The result screen is added to whatever the test passes, and one frame runs before returning, so
// the clock already stands one step in.
void LevelObjectsTest::load(json entities) {
    // `load({placed(...)})` with one entity: compilers differ on whether such braces make an
    // array of one or copy the object itself.
    if (entities.is_object()) entities = json::array({std::move(entities)});
    entities.push_back({{"name", "Result"}, {"components", {{{"type", "resultMenu"}}}}});
    world->loadSceneDocument({{"entities", std::move(entities)}},
                             {"objects_test", 20, "objects_test.json"});
    result = world->findFirst<quimby::resultMenu>();
    frames();
}

void LevelObjectsTest::frames(int count) {
    gametest::stepFrames(*world, count, kFrame);
}

void LevelObjectsTest::seconds(double s) {
    // The small slack absorbs rounding in the summed steps: 0.04 s takes two frames of 0.02, not a
    // third because the clock fell a hair short.
    const double until = world->time().gameTime() + s - 1e-6;
    while (world->time().gameTime() < until) frames();
}

platform::Entity* LevelObjectsTest::entity(const std::string& name) const {
    return world->findByName(name, true);
}

// Made on the first request for a tag and found by its name afterwards, so repeated calls hand out
// the same body.
platform::Collider& LevelObjectsTest::toucher(const std::string& tag) {
    const std::string name = "Toucher " + tag;
    platform::Entity* e = entity(name);
    // Far from everything, so the physics never brings it into a trigger by itself.
    if (!e) e = gametest::addArea(*world, {-500, -500}, {0.5f, 0.5f}, tag);
    e->setName(name);
    return *e->getComponent<platform::BoxCollider>();
}

platform::Collider& LevelObjectsTest::hero() {
    return toucher("Player");
}
platform::Collider& LevelObjectsTest::shot() {
    return toucher("disparo");
}
platform::Collider& LevelObjectsTest::stone() {
    return toucher("Untagged");
}

}  // namespace leveltest
