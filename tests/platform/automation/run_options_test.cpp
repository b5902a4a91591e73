/*
 * Passes command lines to parseRunOptions as lists of words and checks the options that come back.
 * A good line gives a filled result; a bad one gives an empty result and a message in the error
 * string, with no exception. The frame count is checked as a value worked out from the seconds,
 * the step and an explicit number of frames.
 */
#include <gtest/gtest.h>

#include "platform/automation/run_options.h"

using namespace platform;

TEST(RunOptions, ReadsTheWholeCommandLine) {
    std::string error;
    auto o = parseRunOptions({"--headless",
                              "--seconds",
                              "2",
                              "--dt",
                              "0.02",
                              "--scene",
                              "3",
                              "--input",
                              "in.jsonl",
                              "--trace",
                              "t.jsonl",
                              "--watch",
                              "scene.name,time.timeScale",
                              "--watch",
                              "time.game",
                              "--data-dir",
                              "D",
                              "--language",
                              "es",
                              "--seed",
                              "42",
                              "--screenshot",
                              "s.png",
                              "--at",
                              "1.5"},
                             error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    // 2 seconds in steps of 0.02 make 100 frames.
    EXPECT_EQ(o->frameCount(), 100);
    // The scene stays text even when it looks like a number.
    EXPECT_EQ(o->scene, "3");
    // A comma separates targets within one --watch, and a repeated --watch adds to the list
    // instead of replacing it.
    EXPECT_EQ(o->watch, (std::vector<std::string>{"scene.name", "time.timeScale", "time.game"}));
    EXPECT_EQ(o->dataDir, "D");
    EXPECT_EQ(*o->seed, 42u);
    EXPECT_DOUBLE_EQ(o->screenshotAt, 1.5);
}

TEST(RunOptions, NoDrawIsAHeadlessRunsOwn) {
    std::string error;
    // Both lines are valid, so noDraw has to be off by default and a headless run still draws
    // unless told otherwise.
    auto drawn = parseRunOptions({"--headless"}, error);
    auto undrawn = parseRunOptions({"--headless", "--no-draw"}, error);
    ASSERT_TRUE(drawn && undrawn) << error;
    EXPECT_FALSE(drawn->noDraw);
    EXPECT_TRUE(undrawn->noDraw);
}

TEST(RunOptions, DefaultStepGivesSixtyFramesASecond) {
    std::string error;
    auto o = parseRunOptions({"--headless", "--seconds", "2"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->frameCount(), 120);
    // An explicit number of frames wins over the seconds, which alone would give 120.
    auto f = parseRunOptions({"--headless", "--seconds", "2", "--frames", "7"}, error);
    EXPECT_EQ(f->frameCount(), 7);
}

TEST(RunOptions, BadArgumentsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* mention;
    };
    // Besides unreadable values, the table covers options that depend on each other. The last case
    // supplies --headless and --at, so the only conflict left is between --no-draw and
    // --screenshot.
    for (const Case& c :
         std::vector<Case>{{{"--seconds"}, "--seconds needs a value"},
                           {{"--seconds", "soon"}, "'soon'"},
                           {{"--dt", "0"}, "--dt"},
                           {{"--frames", "-1"}, "--frames"},
                           {{"--bogus"}, "unknown option '--bogus'"},
                           {{"--at", "1"}, "--at goes with --screenshot"},
                           {{"--watch", "scene.name"}, "--watch goes with --trace"},
                           {{"--no-draw"}, "--no-draw goes with --headless"},
                           {{"--headless", "--no-draw", "--screenshot", "s.png", "--at", "1"},
                            "--no-draw draws no frame for --screenshot to save"}}) {
        // Declared inside the loop so that a message from an earlier case cannot satisfy a later
        // one.
        std::string error;
        EXPECT_FALSE(parseRunOptions(c.args, error));
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    }
}
