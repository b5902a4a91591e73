/*
 * Restarts the service over one data folder and checks what it makes of the games-service.json it
 * finds there. A file damaged as a whole is moved aside, a single bad entry is dropped while the
 * rest is kept, and a file that cannot be read is left alone for the whole run. The table tests
 * share one sequence: empty the folder, plant a state, clear the log, restart, check the single
 * log line, then sign in and look at the progress.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "../storage/file_fault.h"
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
    // No save is asked for: the file must be there once the frame has run, before restart()
    // destroys the first service.
    ASSERT_TRUE(fs::exists(data.path() / "games-service.json"));

    restart();
    signIn();
    auto list = load();
    ASSERT_TRUE(list);
    EXPECT_EQ(entry(*list, "plat").currentSteps, 4);
    // The percent of an incremental achievement follows from its steps: 4 of 15 is about 26.67.
    EXPECT_DOUBLE_EQ(entry(*list, "plat").percentCompleted, 4.0 / 15.0 * 100.0);
    EXPECT_TRUE(entry(*list, "chest1").completed);
    EXPECT_DOUBLE_EQ(entry(*list, "chest2").percentCompleted, 30);
    // Completed in an earlier run: no new toast.
    EXPECT_EQ(toasts(), std::vector<std::string>{"Chest one"});  // the first run's
    // The toasts() call above moved the read position to the end of the log, so the empty result
    // below speaks for this report alone.
    service->reportProgress("chest1", 100);
    frame();
    EXPECT_TRUE(toasts().empty());
    EXPECT_FALSE(platform::logContains("damaged"));
}

TEST_F(ServiceTest, DamagedStateIsMovedAsideAndTheServiceStartsEmpty) {
    // Each text makes the file unusable as a whole: no JSON, a root that is not an object, a
    // version that is absent or not 1, or achievements that are not an object.
    const char* damaged[] = {
        "not json",
        "[1, 2]",
        R"({"achievements": {}})",
        R"({"version": 2, "achievements": {}})",
        R"({"version": 1, "achievements": []})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Also removes the .damaged file of the previous case, which could otherwise satisfy the
        // checks below.
        fs::remove_all(data.path());
        data.write("games-service.json", text);
        platform::clearLog();
        restart();
        // Fatal, because element 0 is read next. The log was cleared just before the restart, so
        // the one line comes from loading.
        ASSERT_EQ(platform::loggedLines().size(), 1u);
        const std::string& line = platform::loggedLines()[0];
        EXPECT_EQ(line.rfind("Games service: state file " +
                                 (data.path() / "games-service.json").string() + " is damaged",
                             0),
                  0u)
            << line;
        EXPECT_NE(
            line.find("moved aside to " + (data.path() / "games-service.json.damaged").string()),
            std::string::npos)
            << line;
        // The old content must survive unchanged under the new name.
        EXPECT_EQ(data.read("games-service.json.damaged"), text);
        EXPECT_FALSE(fs::exists(data.path() / "games-service.json"));

        signIn();
        auto list = load();
        ASSERT_TRUE(list);
        EXPECT_FALSE(entry(*list, "chest1").completed);
        EXPECT_EQ(entry(*list, "plat").currentSteps, 0);
        service->reportProgress("chest1", 100);
        frame();
        // Moving the damaged file aside frees the name, and new progress is saved there again.
        EXPECT_TRUE(fs::exists(data.path() / "games-service.json"));
    }
}

TEST_F(ServiceTest, AnEntryOutOfRangeIsDroppedAndTheOthersKept) {
    // Steps and percent of plat agree, 3 of 15 being 20%, so the good entries give the loader
    // nothing to complain about and the log keeps its single line.
    const std::string good =
        R"("chest2": {"percent": 40, "steps": 0}, "plat": {"percent": 20, "steps": 3})";
    struct Case {
        const char* entry;
        const char* problem;
    };
    // The bad entry is put in front of the good ones, so loading has to carry on after it.
    const Case cases[] = {
        {R"("chest1": {"percent": 150, "steps": 0})", "\"percent\" must be a number from 0 to 100"},
        {R"("chest1": {"percent": 10, "steps": -1})", "\"steps\" must be a non-negative integer"},
        {R"("chest1": {"percent": 10})", "it needs \"percent\" and \"steps\""},
        {R"("chest1": "done")", "it needs \"percent\" and \"steps\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        fs::remove_all(data.path());
        const std::string text =
            std::string(R"({"version": 1, "achievements": {)") + c.entry + ", " + good + "}}";
        data.write("games-service.json", text);
        platform::clearLog();
        restart();
        ASSERT_EQ(platform::loggedLines().size(), 1u);
        const std::string& line = platform::loggedLines()[0];
        EXPECT_EQ(line.rfind("Games service: state file " +
                                 (data.path() / "games-service.json").string() +
                                 ": entry \"chest1\" dropped (" + c.problem + ")",
                             0),
                  0u)
            << line;
        EXPECT_FALSE(fs::exists(data.path() / "games-service.json.damaged"));
        // Entries are dropped in memory: loading by itself must not rewrite the file.
        EXPECT_EQ(data.read("games-service.json"), text);

        signIn();
        auto list = load();
        ASSERT_TRUE(list);
        EXPECT_DOUBLE_EQ(entry(*list, "chest2").percentCompleted, 40);
        EXPECT_EQ(entry(*list, "plat").currentSteps, 3);
        // A dropped entry looks like an achievement without progress; even the valid percent of 10
        // in some cases is not taken over.
        EXPECT_EQ(entry(*list, "chest1").percentCompleted, 0);
    }
}

TEST_F(ServiceTest, UnreadableStateIsLeftAsItIsAndNeverWritten) {
    const fs::path file = data.path() / "games-service.json";
    struct Case {
        const char* name;
        // Puts the obstacle at the state file's path. It returns nothing, which ASSERT_EQ requires
        // of the function it stands in.
        std::function<void()> make;
        // Maps the name of a file call to the errno it should fail with; it is empty where the
        // kind of file is obstacle enough.
        std::map<std::string, int, std::less<>> faults;
        const char* problem;
    };
    const Case cases[] = {
        {"a folder", [&] { fs::create_directories(file / "inside"); }, {}, "it is a folder"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, {}, "it is a FIFO"},
        {"an I/O error",
         [&] {
             // The content is valid, so the injected EIO is the one thing that keeps it from being
             // loaded.
             data.write(
                 "games-service.json",
                 R"({"version": 1, "achievements": {"chest2": {"percent": 40, "steps": 0}}})");
         },
         {{"read", EIO}},
         "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data.path());
        // The folder was just removed, and mkfifo does not create missing parents.
        fs::create_directories(data.path());
        c.make();
        // Looks at the path without opening it. Opening a FIFO for reading would block until a
        // writer appears, so the content is read for a regular file only.
        const fs::file_type before = fs::symlink_status(file).type();
        const std::string text =
            before == fs::file_type::regular ? data.read("games-service.json") : "";
        platform::clearLog();
        {
            // The faults cover the restart alone. The progress report and the reads below run
            // without them, so an unchanged file is owed to the service's decision and not to a
            // failing call.
            storagetest::FileFaultGuard faults(c.faults);
            restart();
        }
        ASSERT_EQ(platform::loggedLines().size(), 1u);
        const std::string& line = platform::loggedLines()[0];
        EXPECT_EQ(line.rfind("Games service: state file not read (cannot read " + file.string(), 0),
                  0u)
            << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
        EXPECT_NE(line.find("left as it is"), std::string::npos) << line;

        // Progress still counts for this run, but the file is not replaced.
        signIn();
        service->reportProgress("chest1", 100);
        frame();
        EXPECT_TRUE(entry(*load(), "chest1").completed);
        // The type check covers the folder and the FIFO; the regular file needs its content
        // compared as well.
        EXPECT_EQ(fs::symlink_status(file).type(), before);
        if (before == fs::file_type::regular) {
            EXPECT_EQ(data.read("games-service.json"), text);
        }
        EXPECT_FALSE(fs::exists(data.path() / "games-service.json.damaged"));
    }
}

TEST_F(ServiceTest, StepsBeyondALoweredTotalAreCapped) {
    // The 40 steps exceed the catalog's total of 15, as if saved under a larger total, and "gone"
    // is an id the catalog does not have.
    data.write(
        "games-service.json",
        R"({"version": 1, "achievements": {"plat": {"percent": 100, "steps": 40}, "gone": {"percent": 100, "steps": 0}}})");
    restart();
    EXPECT_TRUE(platform::logContains("achPlatinum had 40 steps, more than its 15; capped"));
    signIn();
    auto list = load();
    EXPECT_EQ(entry(*list, "plat").currentSteps, 15);
    // The list follows the catalog, so "gone" does not appear in it.
    EXPECT_EQ(list->size(), 3u);
    // Entries the catalog no longer lists are kept in the file.
    service->reportProgress("chest2", 10);
    // The new progress makes the service write the file again. Finding "gone" afterwards shows
    // that the entry was carried over, not that the file was left untouched.
    frame();
    EXPECT_NE(data.read("games-service.json").find("\"gone\""), std::string::npos);
}

}  // namespace
