/*
 * Checks how reports and increments turn into percent, steps, completion and toasts, and which
 * requests are refused. Requests are answered in order during a frame, and the fixture's load()
 * runs one, so a test can ask for several changes and call load() straight away to see their sum.
 * The table tests that change progress delete the state file and restart for each case, since
 * progress would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "service_fixture.h"

namespace {

using servicestest::ServiceTest;

TEST_F(ServiceTest, ReportKeepsTheHighestPercentAndToastsOnceAtCompletion) {
    struct Case {
        std::vector<double> reports;  // each one answered in its own frame
        double percent;
        bool completed;
        int toasts;
    };
    // The highest percent wins and is capped at 100: {40, 30} stays at 40, {250} ends at 100, and
    // {100, 100, 50} stays complete with a single toast.
    const Case cases[] = {
        {{100}, 100, true, 1},     {{40}, 40, false, 0},           {{40, 30}, 40, false, 0},
        {{40, 100}, 100, true, 1}, {{100, 100, 50}, 100, true, 1}, {{250}, 100, true, 1},
        {{0}, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.reports));
        // Must come before restart(), or the new service would load the progress of the previous
        // case.
        std::filesystem::remove_all(data.path() / "games-service.json");
        restart();
        signIn();
        int toasts = 0;
        for (double percent : c.reports) {
            // Declared inside the loop so that a true from an earlier report cannot pass for this
            // one. A repeated or lower report still answers true.
            bool answer = false;
            service->reportProgress("chest1", percent, [&](bool ok) { answer = ok; });
            frame();
            EXPECT_TRUE(answer);
            // toasts() returns what was logged since its last call, so the sum counts each toast
            // once. The this-> is needed because the local counter hides the method.
            toasts += static_cast<int>(this->toasts().size());
        }
        auto list = load();
        ASSERT_TRUE(list);
        EXPECT_DOUBLE_EQ(entry(*list, "chest1").percentCompleted, c.percent);
        EXPECT_EQ(entry(*list, "chest1").completed, c.completed);
        EXPECT_EQ(toasts, c.toasts);
    }
}

TEST_F(ServiceTest, ListHoldsEveryAchievementWithItsProgress) {
    signIn();
    service->incrementAchievement("plat", 4);
    service->reportProgress("chest1", 100);
    // The frame inside load() answers the increment and the report first, so the list already
    // contains both.
    auto list = load();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    // plat comes first because the list keeps the order of the fixture's catalog.
    EXPECT_EQ((*list)[0].id, "plat");
    const platform::AchievementInfo& plat = entry(*list, "plat");
    EXPECT_TRUE(plat.incremental);
    EXPECT_EQ(plat.currentSteps, 4);
    EXPECT_EQ(plat.totalSteps, 15);
    EXPECT_DOUBLE_EQ(plat.percentCompleted, 4.0 / 15.0 * 100.0);  // 26.666...
    EXPECT_FALSE(plat.completed);
    EXPECT_EQ(plat.title, "Platinum");
    EXPECT_TRUE(entry(*list, "chest1").completed);
    EXPECT_DOUBLE_EQ(entry(*list, "chest1").percentCompleted, 100);
    EXPECT_FALSE(entry(*list, "chest1").incremental);
    EXPECT_FALSE(entry(*list, "chest2").completed);
    EXPECT_DOUBLE_EQ(entry(*list, "chest2").percentCompleted, 0);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Chest one"});
}

TEST_F(ServiceTest, StepsAddUpToTheTotalAndNoFurther) {
    struct Case {
        std::vector<int> increments;  // all asked in one frame
        int steps;
        bool completed;
    };
    // Steps stop at 15: {10, 10} would give 20, so 5 of the second ten count. The largest int
    // checks that a huge increment is capped in the same way.
    const Case cases[] = {
        {{4}, 4, false},
        {{1, 1, 1}, 3, false},
        {{10, 10}, 15, true},
        {{15, 1}, 15, true},
        {{std::numeric_limits<int>::max()}, 15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.increments));
        std::filesystem::remove_all(data.path() / "games-service.json");
        restart();
        signIn();
        // Adds 1 for every true answer. An increment with no room left still succeeds: {15, 1}
        // expects 2 here while the steps stay at 15.
        int succeeded = 0;
        for (int steps : c.increments)
            service->incrementAchievement("plat", steps, [&](bool ok) { succeeded += ok; });
        auto list = load();
        ASSERT_TRUE(list);
        EXPECT_EQ(succeeded, static_cast<int>(c.increments.size()));
        EXPECT_EQ(entry(*list, "plat").currentSteps, c.steps);
        EXPECT_EQ(entry(*list, "plat").completed, c.completed);
        // The log is not cleared between cases; toasts() skips the lines that earlier calls have
        // seen.
        EXPECT_EQ(toasts().size(), c.completed ? 1u : 0u);
    }
}

TEST_F(ServiceTest, PercentOfAnIncrementalAchievementSetsItsSteps) {
    signIn();
    service->incrementAchievement("plat", 2);
    service->reportProgress("plat", 50);  // 7.5 steps: the nearest is 8
    auto list = load();
    EXPECT_EQ(entry(*list, "plat").currentSteps, 8);
    service->reportProgress("plat", 10);  // lower: no change
    service->reportProgress("plat", 100);
    // The load answers both reports above first. 10% would be 1.5 steps, below the 8 already
    // reached, and 100% gives all 15.
    list = load();
    EXPECT_EQ(entry(*list, "plat").currentSteps, 15);
    EXPECT_TRUE(entry(*list, "plat").completed);
}

// The platinum update reads granted steps back from the percent, in 32-bit float with halves
// to even; every step count must survive that.
TEST_F(ServiceTest, PlatinumPercentGivesBackItsStepsInFloatArithmetic) {
    signIn();
    // Starts at 0 to include the state without progress, then adds one step per pass, so every
    // count up to the total is tried.
    for (int steps = 0; steps <= 15; ++steps) {
        SCOPED_TRACE(steps);
        if (steps > 0) service->incrementAchievement("plat", 1);
        auto list = load();
        ASSERT_TRUE(list);
        const float percent = static_cast<float>(entry(*list, "plat").percentCompleted);
        // Four steps arrive as about 26.67 percent; divided by 100 and multiplied by 15 that is 4
        // again within float error, which the rounding removes.
        EXPECT_EQ(std::nearbyint(percent / 100.0f * 15.0f), static_cast<float>(steps));
    }
}

// One platinum update at a time works only if an increment is visible to the load asked for
// once its answer has come.
TEST_F(ServiceTest, AnIncrementIsSeenByALoadAskedForInItsAnswer) {
    signIn();
    int seen = -1;
    service->incrementAchievement("plat", 3, [&](bool ok) {
        EXPECT_TRUE(ok);
        // Asked from inside the increment's answer, so it is served one frame later.
        service->loadAchievements([&](auto list) {
            ASSERT_TRUE(list);
            seen = entry(*list, "plat").currentSteps;
        });
    });
    // The first frame answers the increment, the second the load. If either did not come, seen
    // would stay at -1.
    frame(2);
    EXPECT_EQ(seen, 3);
}

TEST_F(ServiceTest, RefusedRequestsFailAndLogOneLine) {
    struct Case {
        const char* what;
        std::function<void(platform::GamesService&, platform::GamesService::DoneHandler)> call;
        const char* line;
    };
    // An unknown id is logged as it was given, while a known achievement is named by its setting:
    // chest1 appears as achChestOne.
    const Case cases[] = {
        {"unknown report", [](auto& s, auto done) { s.reportProgress("nope", 100, done); },
         "Games service: progress report for unknown achievement 'nope'"},
        {"unknown increment", [](auto& s, auto done) { s.incrementAchievement("nope", 1, done); },
         "Games service: increment for unknown achievement 'nope'"},
        {"not incremental", [](auto& s, auto done) { s.incrementAchievement("chest1", 1, done); },
         "Games service: increment of achChestOne refused (it is not incremental)"},
        {"no steps", [](auto& s, auto done) { s.incrementAchievement("plat", 0, done); },
         "Games service: increment of achPlatinum by 0 refused (steps must be 1 or more)"},
        {"negative percent", [](auto& s, auto done) { s.reportProgress("chest1", -1, done); },
         "Games service: progress -1 for achChestOne refused"},
        {"not a number", [](auto& s, auto done) { s.reportProgress("chest1", std::nan(""), done); },
         "Games service: progress nan for achChestOne refused"},
    };
    signIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Makes the single line counted below belong to this request.
        platform::clearLog();
        int answers = 0;
        // Starts as true, so it takes an actual answer of false to pass; the counter rules out a
        // second answer.
        bool answer = true;
        c.call(*service, [&](bool ok) {
            ++answers;
            answer = ok;
        });
        frame();
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(answer);
        ASSERT_EQ(platform::loggedLines().size(), 1u);
        EXPECT_EQ(platform::loggedLines()[0].rfind(c.line, 0), 0u) << platform::loggedLines()[0];
    }
    // None of the refused requests may have changed any progress.
    auto list = load();
    EXPECT_DOUBLE_EQ(entry(*list, "chest1").percentCompleted, 0);
    EXPECT_EQ(entry(*list, "plat").currentSteps, 0);
}

TEST_F(ServiceTest, SettingNamesGiveTheServiceIdentifiers) {
    // The lookup answers at once: it needs neither a sign-in nor a frame.
    EXPECT_EQ(service->achievementId("achPlatinum"), "plat");
    EXPECT_EQ(service->achievementId("achChestTwo"), "chest2");
    // An unknown setting yields an empty string plus a log line, not a failure.
    EXPECT_EQ(service->achievementId("achNothing"), "");
    EXPECT_TRUE(platform::logContains("no achievement is set up as 'achNothing'"));
}

}  // namespace
