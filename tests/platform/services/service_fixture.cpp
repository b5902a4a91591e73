/*
 * Gives the service tests a world with a games service over a small catalog and a data folder that
 * outlasts restarts. SetUp silences and clears the log and then calls restart(), which tests may
 * call again to imitate a new run of the program. Answers come during frames, so signIn() and
 * load() each ask and then step the world once. toasts() reads completions back from the log.
 */
#include "service_fixture.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace servicestest {

// Only plat has totalSteps and is therefore incremental. The ids differ from the settings, so a
// mix-up of the two shows, and a test relies on plat being first.
const char* const kCatalog = R"({"achievements": [
  {"setting": "achPlatinum", "id": "plat", "title": "Platinum", "description": "All of them.", "totalSteps": 15},
  {"setting": "achChestOne", "id": "chest1", "title": "Chest one", "description": "A chest."},
  {"setting": "achChestTwo", "id": "chest2", "title": "Chest two", "description": "Another chest."}
]})";

platform::AchievementCatalog smallCatalog() {
    return platform::AchievementCatalog::fromJson(nlohmann::json::parse(kCatalog),
                                                  "achievements.json");
}

void ServiceTest::SetUp() {
    ASSERT_FALSE(data.path().empty());
    platform::setLogEcho(false);
    platform::clearLog();
    restart();
}

void ServiceTest::TearDown() {
    // The world goes while the echo is still off, so anything logged during its destruction stays
    // out of the test output.
    world.reset();
    platform::setLogEcho(true);
}

void ServiceTest::restart(bool signInFails) {
    // The pointer leads into the world's system and must not outlive it. The old world is
    // destroyed before the new one is built, so two services never share the data folder.
    service = nullptr;
    world.reset();
    world = std::make_unique<platform::World>();
    platform::GamesServiceConfig config{smallCatalog(), "", data.path(), signInFails};
    service = &world->addSystem<platform::GamesServiceSystem>(std::move(config)).service();
    service->activate(false);
}

void ServiceTest::frame(int count) {
    for (int i = 0; i < count; ++i) world->step(1.0 / 60.0);
}

void ServiceTest::signIn() {
    service->authenticate({});
    frame();
    ASSERT_TRUE(service->isAuthenticated());
}

std::optional<std::vector<platform::AchievementInfo>> ServiceTest::load() {
    std::optional<std::vector<platform::AchievementInfo>> result;
    // Needed next to the result because an empty optional is itself a possible answer; the flag
    // tells it apart from no answer.
    bool answered = false;
    service->loadAchievements([&](std::optional<std::vector<platform::AchievementInfo>> list) {
        answered = true;
        result = std::move(list);
    });
    frame();
    EXPECT_TRUE(answered);
    return result;
}

std::vector<std::string> ServiceTest::toasts() {
    const std::string prefix = "Achievement unlocked: ";
    const auto& lines = platform::loggedLines();
    // A log shorter than the read position must have been cleared: with 5 lines seen and 1
    // present, reading starts at 0 again.
    if (logSeen > lines.size()) logSeen = 0;  // the log was cleared since
    std::vector<std::string> titles;
    for (std::size_t i = logSeen; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0) titles.push_back(lines[i].substr(prefix.size()));
    logSeen = lines.size();
    return titles;
}

const platform::AchievementInfo& ServiceTest::entry(
    const std::vector<platform::AchievementInfo>& list, const std::string& id) {
    for (const auto& info : list)
        if (info.id == id) return info;
    ADD_FAILURE() << "no entry " << id;
    // Static, so the returned reference stays valid after a miss. On a hit it points into the
    // caller's list, which has to live as long as the reference is used.
    static const platform::AchievementInfo none;
    return none;
}

}  // namespace servicestest
