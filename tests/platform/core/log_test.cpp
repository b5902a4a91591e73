/*
 * Checks that the log reaches its file line by line, that opening the file again moves the
 * previous run aside, and that a path which cannot be opened gives an error. The tests go through
 * the process-wide log, which also keeps its lines in memory.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "temp_folder.h"

using namespace platform;

TEST(Log, ALogFileHoldsEachLineAsItIsWrittenAndKeepsThePreviousRun) {
    testsupport::TempFolder folder;
    std::filesystem::path file = folder.path() / "quimby.log";
    std::string error;
    ASSERT_TRUE(setLogFile(file, error)) << error;
    logLine("first run");
    EXPECT_EQ(folder.read("quimby.log"), "first run\n");  // flushed, the file still open
    ASSERT_TRUE(setLogFile(file, error)) << error;
    logLine("second run");
    EXPECT_EQ(folder.read("quimby.log"), "second run\n");
    EXPECT_EQ(folder.read("quimby.log.old"), "first run\n");
    ASSERT_TRUE(setLogFile(file, error)) << error;  // one run back only
    EXPECT_EQ(folder.read("quimby.log.old"), "second run\n");
    closeLogFile();
    logLine("after closing");
    // Opening for the third time started an empty file, and the line logged after closing must not
    // reach it.
    EXPECT_EQ(folder.read("quimby.log"), "");
    EXPECT_TRUE(logContains("first run"));  // kept in memory all along
}

TEST(Log, ALogFileThatCannotBeMadeIsAnErrorNamingIt) {
    testsupport::TempFolder folder;
    std::filesystem::path file = folder.path() / "no-such-folder" / "quimby.log";
    std::string error;
    EXPECT_FALSE(setLogFile(file, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}
