/*
 * Builds a headless world on the shipped content with a temporary data folder, and drives it frame
 * by frame with scripted keys. SetUp makes the world and a manager that outlives scene loads;
 * after that a test loads a scene, through loadLevel or by itself. The menu, result screen and
 * hero pointers belong to the loaded scene, so refresh must look them up again after each change.
 * Waits are loops over frames, so the world's clock moves only when a test steps it.
 */
#include "flow_fixture.h"

#include "platform/core/application.h"
#include "platform/core/content.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/run_settings.h"
#include "platform/storage/data_folder.h"

namespace flowtest {

void FlowTest::SetUp() {
    platform::setLogEcho(false);
    platform::clearLog();
    platform::RunSettings& settings = platform::runSettings();
    settings.headless = true;
    settings.frameStep = kFrame;
    settings.contentDir = std::string(QUIMBY_SOURCE_DIR) + "/content";
    settings.dataDir = data.path().string();
    platform::setUserDataFolder(data.path());
    platform::globalRandom().seed(settings.seed);
    // The application object, like the log and the random generator above, is shared by the whole
    // process and must not carry anything over from the test before.
    platform::application() = platform::Application{};
    world =
        std::make_unique<platform::World>(std::make_shared<platform::Content>(settings.contentDir));
    platform::installSystems(*world, settings);
    input = &platform::InputSystem::of(*world);

    platform::Entity* keeper = world->createEntity("GameManager");
    // Made inactive before the components are added, so the manager does not set itself up. Its
    // shared instance, arrays and music source are therefore filled in by hand below.
    keeper->setActive(false);
    music = keeper->addComponent<platform::AudioSource>();
    music->playOnAwake = false;
    manager = keeper->addComponent<quimby::gameMANAGEMENT>();
    quimby::gameMANAGEMENT::Instancia = manager;
    world->keepAcrossLoads(keeper);
    manager->watermelon.assign(25, false);
    manager->medals.assign(25, false);
    manager->gems.assign(25, "nada");
    manager->gemsTime.assign(25, 999);
    manager->totems.assign(5, false);
    manager->cosasRaras.assign(3, false);
    manager->audioGame = music;
    manager->music = 1;
    music->volume = 1;
    world->addSceneLoadedHandler(owner_, [this](const platform::SceneInfo&) { ++loads; });
}

void FlowTest::TearDown() {
    // The world goes first, while the data folder it worked with is still set.
    world.reset();
    platform::setUserDataFolder({});
    platform::setLogEcho(true);
}

void FlowTest::loadLevel() {
    // As a level's goal does at its start: a restart or a return left the clock stopped.
    world->time().timeScale = 1;
    world->loadSceneNow("scenes/flow_test.json");
    // The load just made does not count; tests wait for the next one.
    loads = 0;
    refresh();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(results, nullptr);
}

void FlowTest::refresh() {
    menu = world->findFirst<quimby::gameMenuManagement>();
    results = world->findFirst<quimby::resultMenu>();
    hero = world->findFirst<quimby::PlayerMovement>();
}

void FlowTest::frames(int count, double step) {
    for (int i = 0; i < count; ++i) world->step(step);
}

double FlowTest::realTime() const {
    return world->time().realTime();
}

// The small slack keeps rounding in the summed frame times from costing one frame too many.
void FlowTest::untilReal(double t) {
    while (world->time().realTime() < t - 1e-9) world->step(kFrame);
}

void FlowTest::press(const std::string& name) {
    key(name, true);
    frames();
    key(name, false);
    frames();
}

void FlowTest::untilArmed() {
    // At most 600 frames, ten seconds of game time, so a timer that never arms fails the test
    // instead of hanging it.
    for (int i = 0; i < 600 && menu->recargaMenu != quimby::gameMenuManagement::kArmed; ++i)
        frames();
    ASSERT_EQ(menu->recargaMenu, quimby::gameMenuManagement::kArmed);
}

}  // namespace flowtest
