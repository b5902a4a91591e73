/*
 * Builds a fresh world for each test over a temporary data folder, and steps it by hand so that
 * time passes only when a test asks. SetUp points the platform at the folder and fills the clip
 * table before it creates the world; makeManager then adds a manager to that world. Tests drive it
 * with frame and settle, and read results from the manager, the save file or the log. TearDown
 * undoes the global settings, which would otherwise reach the next test.
 */
#include "manager_fixture.h"

#include <algorithm>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "core/saveManager.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/services/games_service_system.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_folder.h"

namespace coregametest {
namespace fs = std::filesystem;

void ManagerTest::SetUp() {
    // A random number in the folder name keeps test runs going on at the same time out of each
    // other's saves.
    std::random_device seed;
    data = fs::temp_directory_path() / ("quimby-core-" + std::to_string(seed()));
    fs::create_directories(data);
    platform::setUserDataFolder(data);
    platform::setDeviceLanguageOverride(platform::Language::English);
    platform::setLogEcho(false);
    platform::clearLog();
    for (int i = 0; i < 40; ++i) {  // as many as the start scene holds
        auto clip = std::make_shared<platform::AudioClip>();
        // The name carries the index, so clips[5] is "music/5.music", the same position it has in
        // the manager's audioChoose.
        clip->name = "music/" + std::to_string(i) + ".music";
        clip->samples.assign(4410, 0.0f);
        clips.push_back(clip);
    }
    makeWorld();
}

void ManagerTest::TearDown() {
    // The world goes while the data folder is still set, before the folder is reset and deleted.
    world.reset();
    platform::setUserDataFolder({});
    platform::clearDeviceLanguageOverride();
    platform::setLogEcho(true);
    std::error_code ec;
    // With an error code the removal does not throw; a folder that cannot be deleted is left
    // behind without failing the test.
    fs::remove_all(data, ec);
}

// Replaces the world and refreshes `input` and `service`, which point into it. Pointers a test
// took from the previous world, a manager included, must not be used after this call.
void ManagerTest::makeWorld(bool signInFails, std::shared_ptr<platform::Content> content) {
    world.reset();
    world = std::make_unique<platform::World>(std::move(content));
    world->addSystem<platform::AudioSystem>();
    input = &platform::InputSystem::install(*world);
    std::ifstream file(std::string(QUIMBY_SOURCE_DIR) + "/content/achievements.json");
    platform::GamesServiceConfig config;
    // The real catalogue is read from the source tree; if the file cannot be opened, the parse
    // throws and the test fails here.
    config.catalog =
        platform::AchievementCatalog::fromJson(nlohmann::json::parse(file), "achievements.json");
    config.dataFolder = data;
    config.signInFails = signInFails;
    world->addSystem<platform::GamesServiceSystem>(std::move(config));
    service = platform::gamesService(*world);
}

quimby::gameMANAGEMENT* ManagerTest::makeManager(
    const std::function<void(quimby::gameMANAGEMENT&)>& configure) {
    platform::Entity* indicator = world->createEntity("Indicador");
    platform::Entity* e = world->createEntity("GameManager");
    // Kept inactive while components and fields are filled in, so that the creation step, run on
    // activation, sees complete values.
    e->setActive(false);
    auto* music = e->addComponent<platform::AudioSource>();
    music->playOnAwake = false;
    music->loop = true;
    auto* m = e->addComponent<quimby::gameMANAGEMENT>();
    // Lengths and values match contentRecord; change both together.
    m->watermelon.assign(25, false);
    m->medals.assign(25, false);
    m->gems.assign(25, "nada");
    m->gemsTime.assign(25, 999.0f);
    m->totems.assign(5, false);
    m->cosasRaras.assign(3, false);
    m->audioGame = music;
    m->audioChoose = clips;
    m->indicadorConectado = indicator;
    // Runs after the defaults, so a test can override any of them, even clear audioGame.
    if (configure) configure(*m);
    e->setActive(true);
    return m;
}

void ManagerTest::frame(int count) {
    for (int i = 0; i < count; ++i) world->step(1.0 / 60.0);
}

void ManagerTest::settle() {
    for (int i = 0; i < 50 && service->pendingRequests() > 0; ++i) frame();
}

std::shared_ptr<platform::Content> ManagerTest::tinyContent() const {
    fs::path root = data / "content";
    fs::create_directories(root / "scenes");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Content is built.
    std::ofstream(root / "build.json")
        << R"({"scenes": [{"name": "inicio", "file": "scenes/inicio.json"},
                                                       {"name": "otra", "file": "scenes/otra.json"}]})";
    std::ofstream(root / "scenes" / "inicio.json") << R"({"entities": []})";
    std::ofstream(root / "scenes" / "otra.json") << R"({"entities": []})";
    return std::make_shared<platform::Content>(root.string());
}

quimby::playerData ManagerTest::contentRecord() {
    quimby::playerData d;
    d.watermelon.assign(25, false);
    d.medals.assign(25, false);
    d.gems.assign(25, std::string("nada"));
    d.gemsTime.assign(25, 999.0f);
    d.totems.assign(5, false);
    d.cosasRaras.assign(3, false);
    return d;
}

// Uses the game's own encoding, and readSave its own decoding, so tests compare records and not
// bytes.
void ManagerTest::writeSave(const quimby::playerData& record) const {
    platform::writeFileAtomically(saveFile(), quimby::encodePlayerData(record));
}

quimby::playerData ManagerTest::readSave() const {
    return quimby::decodePlayerData(platform::readFileBytes(saveFile(), 1 << 20));
}

// Matches whole lines since the last clearLog; countContaining accepts a part and counts a line
// once however often the text occurs in it.
int ManagerTest::count(const std::string& line) const {
    const auto& lines = platform::loggedLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

int ManagerTest::countContaining(const std::string& text) const {
    const auto& lines = platform::loggedLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

}  // namespace coregametest
