#pragma once
// A world with the games service on its loop, a small catalog and a throw-away data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/services/games_service_system.h"
#include "temp_folder.h"

namespace servicestest {

using testsupport::TempFolder;

// "plat" (incremental, 15 steps), "chest1" and "chest2".
extern const char* const kCatalog;
platform::AchievementCatalog smallCatalog();

class ServiceTest : public ::testing::Test {
  protected:
    TempFolder data;
    std::unique_ptr<platform::World> world;
    platform::GamesService* service = nullptr;
    std::size_t logSeen = 0;

    void SetUp() override;
    void TearDown() override;

    // A new world and service over the same data folder, activated.
    void restart(bool signInFails = false);
    void frame(int count = 1);
    // Signs in and waits for the answer.
    void signIn();
    // Loads the list and waits for it.
    std::optional<std::vector<platform::AchievementInfo>> load();
    // Titles of the toasts announced since the last call.
    std::vector<std::string> toasts();
    const platform::AchievementInfo& entry(const std::vector<platform::AchievementInfo>& list,
                                           const std::string& id);
};

}  // namespace servicestest
