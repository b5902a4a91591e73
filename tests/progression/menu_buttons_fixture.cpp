/*
 * Runs a small game world for the menu tests: progress is written into the manager, a JSON scene
 * is loaded over it, and frames are stepped by hand. SetUp must come first, since the other
 * helpers use world and manager unchecked. TearDown drops the world but leaves the manager pointer
 * as it was, so SetUp has to run again before either is used. Lookups go by entity name, with a
 * path split at its first slash.
 */
#include "menu_buttons_fixture.h"

#include "game_world.h"

#include "platform/core/log.h"
#include "progression/progressSlots.h"

namespace menutest {

void MenuButtonsTest::SetUp() {
    platform::setLogEcho(false);
    platform::clearLog();
    world = gametest::makeGameWorld(nullptr, false);
    manager = gametest::addNewGameManager(*world);  // the start scene's progress before any play
}

void MenuButtonsTest::TearDown() {
    world.reset();
    platform::setLogEcho(true);
}

void MenuButtonsTest::open(const nlohmann::json& entities) {
    // A braced single entity reaches here as the entity itself.
    const nlohmann::json list = entities.is_array() ? entities : nlohmann::json::array({entities});
    world->loadSceneDocument({{"entities", list}}, {"menu_test", 1, "menu_test.json"});
    frames(1);
}

void MenuButtonsTest::frames(int count) {
    gametest::stepFrames(*world, count, kFrame);
}

platform::Entity* MenuButtonsTest::entity(const std::string& path) const {
    const std::size_t slash = path.find('/');
    platform::Entity* e = world->findByName(path.substr(0, slash), true);
    if (e && slash != std::string::npos) e = e->findChild(path.substr(slash + 1));
    return e;
}

// EXPECT_NE notes a failure but carries on, so the null check in the return keeps a missing
// component from crashing the run.
bool MenuButtonsTest::enabled(const std::string& path, const char* type) const {
    platform::Entity* e = entity(path);
    platform::Component* c = e ? e->getComponentByTypeName(type) : nullptr;
    EXPECT_NE(c, nullptr) << path << " has no " << type;
    return c && c->enabled();
}

bool MenuButtonsTest::active(const std::string& path) const {
    platform::Entity* e = entity(path);
    EXPECT_NE(e, nullptr) << path;
    return e && e->activeSelf();
}

// Fills the level's own slots and leaves the manager's running totals alone; level must be an
// existing slot, as nothing checks it here.
void MenuButtonsTest::finish(int level, bool medal, const char* tier, float time) {
    const auto slot = static_cast<std::size_t>(level);
    manager->watermelon[slot] = true;
    manager->medals[slot] = medal;
    manager->gems[slot] = tier;
    manager->gemsTime[slot] = time;
}

}  // namespace menutest
