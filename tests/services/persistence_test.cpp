/*
 * Runs a games service against its state file, games-service.json, across restarts, damaged
 * contents and entries that no longer fit the catalog. Each test puts state on disk, by reporting
 * progress and running a frame or by writing JSON directly, then calls restart() to have a service
 * load it. Achievements are read back with signIn() and then load(). Load problems are checked in
 * the platform log, which outlives a restart and so is cleared before each damaged case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "service_fixture.h"

namespace {

namespace fs = std::filesystem;
using servicestest::ServiceTest;

TEST_F(ServiceTest, ProgressSurvivesANewServiceOverTheSameFolder) {
    signIn();
    service->incrementAchievement("plat", 4);
    service->reportProgress("chest1", 100);
    service->reportProgress("chest2", 30);
    frame();
    ASSERT_TRUE(fs::exists(data.path() / "games-service.json"));

    restart();
    signIn();
    auto list = load();
    ASSERT_TRUE(list);
    EXPECT_EQ(entry(*list, "plat").currentSteps, 4);
    // The percentage follows from the steps: 4 of 15 is about 26.67.
    EXPECT_DOUBLE_EQ(entry(*list, "plat").percentCompleted, 4.0 / 15.0 * 100.0);
    EXPECT_TRUE(entry(*list, "chest1").completed);
    EXPECT_DOUBLE_EQ(entry(*list, "chest2").percentCompleted, 30);
    // Completed in an earlier run: no new toast.
    EXPECT_EQ(toasts(), std::vector<std::string>{"Chest one"});  // the first run's
    // The toasts() check above also used up the first run's toast, so the empty list expected
    // below is about this repeated 100 only.
    service->reportProgress("chest1", 100);
    frame();
    EXPECT_TRUE(toasts().empty());
    EXPECT_FALSE(platform::logContains("damaged"));
}

TEST_F(ServiceTest, DamagedStateIsMovedAsideAndTheServiceStartsEmpty) {
    const char* damaged[] = {
        "not json",
        "[1, 2]",
        R"({"achievements": {}})",
        R"({"version": 2, "achievements": {}})",
        R"({"version": 1, "achievements": []})",
        R"({"version": 1, "achievements": {"chest1": {"percent": 150, "steps": 0}}})",
        R"({"version": 1, "achievements": {"plat": {"percent": 10, "steps": -1}}})",
        R"({"version": 1, "achievements": {"plat": {"percent": 10}}})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Frees the .damaged name: the checks below expect this case's text under exactly that
        // name, not a copy from the case before.
        fs::remove_all(data.path());
        data.write("games-service.json", text);
        platform::clearLog();
        restart();
        ASSERT_EQ(platform::loggedLines().size(), 1u);
        const std::string& line = platform::loggedLines()[0];
        // rfind from position 0 can only match at the very beginning, so this means "starts with".
        EXPECT_EQ(line.rfind("Games service: state file " +
                                 (data.path() / "games-service.json").string() + " is damaged",
                             0),
                  0u)
            << line;
        EXPECT_NE(
            line.find("moved aside to " + (data.path() / "games-service.json.damaged").string()),
            std::string::npos)
            << line;
        EXPECT_EQ(data.read("games-service.json.damaged"), text);
        EXPECT_FALSE(fs::exists(data.path() / "games-service.json"));

        signIn();
        auto list = load();
        ASSERT_TRUE(list);
        EXPECT_FALSE(entry(*list, "chest1").completed);
        EXPECT_EQ(entry(*list, "plat").currentSteps, 0);
        service->reportProgress("chest1", 100);
        frame();
        EXPECT_TRUE(fs::exists(data.path() / "games-service.json"));
    }
}

TEST_F(ServiceTest, StepsBeyondALoweredTotalAreCapped) {
    // The total of plat is 15, so 40 stored steps come back as 15; gone is not in the catalog, so
    // the list still has three entries.
    data.write(
        "games-service.json",
        R"({"version": 1, "achievements": {"plat": {"percent": 100, "steps": 40}, "gone": {"percent": 100, "steps": 0}}})");
    restart();
    EXPECT_TRUE(platform::logContains("achPlatinum had 40 steps, more than its 15; capped"));
    signIn();
    auto list = load();
    EXPECT_EQ(entry(*list, "plat").currentSteps, 15);
    EXPECT_EQ(list->size(), 3u);
    // Entries the catalog no longer lists are kept in the file.
    service->reportProgress("chest2", 10);
    frame();
    EXPECT_NE(data.read("games-service.json").find("\"gone\""), std::string::npos);
}

}  // namespace
