/*
 * Exercises the store of integer preferences against real files in a temporary folder, checking
 * both the values it returns and what is left on disk. Each test writes or prepares the file,
 * opens a store on it, then looks at the file and at the captured log lines. The log and the user
 * data folder are global state, so the fixture resets them around each test. Faults in file
 * operations are injected through a guard object that covers just the lifetime of the store being
 * tested.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "file_fault.h"
#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preference_store.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PreferenceTest : public ::testing::Test {
  protected:
    testsupport::TempFolder temp;
    // Built from temp, so it must stay declared after it: members are initialised in declaration
    // order.
    fs::path file = temp.path() / "preferences.json";

    void SetUp() override {
        platform::setLogEcho(false);
        // Tests count log lines exactly, so lines left by an earlier test must go first.
        platform::clearLog();
    }
    void TearDown() override {
        platform::setLogEcho(true);
        // The data folder setting outlives the fixture, so it must not keep pointing into a
        // temporary folder that is about to go.
        platform::setUserDataFolder("");
    }
};

TEST_F(PreferenceTest, ValuesSurviveAReopenUntilCleared) {
    {
        // The inner scope destroys this store before the file is reopened, so the later reads come
        // from disk and not from a live object.
        platform::PreferenceStore store(file);
        EXPECT_EQ(store.getInt("saveTimerActivado"), 0);
        EXPECT_EQ(store.getInt("saveTimerActivado", 7), 7);
        EXPECT_TRUE(store.setInt("saveTimerActivado", 1));
        // Lowest int, written as a subtraction because 2147483648 does not fit an int before the
        // minus is applied.
        EXPECT_TRUE(store.setInt("other", -2147483647 - 1));
    }
    platform::PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("saveTimerActivado"), 1);
    EXPECT_EQ(reopened.getInt("other"), -2147483647 - 1);
    EXPECT_TRUE(reopened.clearAll());
    // A third store shows that the clearing reached the file, which stays in place without the
    // key.
    EXPECT_FALSE(platform::PreferenceStore(file).hasKey("saveTimerActivado"));
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(PreferenceTest, DamagedFileIsMovedAsideAndLogged) {
    // Covers text that does not parse, a root that is not an object, values that are not integers,
    // and integers one past either end of the int range.
    const char* damaged[] = {"not json",
                             "[1, 2]",
                             R"({"a": "text"})",
                             R"({"a": 1.5})",
                             R"({"a": 2147483648})",
                             R"({"a": -2147483649})"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        platform::clearLog();
        platform::writeFileAtomically(file, text);
        platform::PreferenceStore store(file);
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_FALSE(fs::exists(file));
        // Has to be an ASSERT, since the next checks index the first line.
        ASSERT_EQ(platform::loggedLines().size(), 1u);
        EXPECT_NE(
            platform::loggedLines()[0].find("Preference file " + file.string() + " is damaged"),
            std::string::npos)
            << platform::loggedLines()[0];
        EXPECT_NE(platform::loggedLines()[0].find("moved aside to " + file.string() + ".damaged"),
                  std::string::npos);
        // Empties the folder so that the .damaged file of this case cannot satisfy or disturb the
        // next one.
        fs::remove_all(temp.path());
        fs::create_directories(temp.path());
    }
}

TEST_F(PreferenceTest, UnreadableFileIsLeftAsItIsAndNeverWritten) {
    struct Case {
        const char* name;
        std::function<void()> make;
        // Maps the name of a file operation to the errno it should fail with; an empty map injects
        // nothing.
        std::map<std::string, int, std::less<>> faults;
        const char* problem;
    };
    const Case cases[] = {
        {"a folder", [&] { fs::create_directories(file / "inside"); }, {}, "it is a folder"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, {}, "it is a FIFO"},
        {"no permission",
         [&] { platform::writeFileAtomically(file, R"({"saveTimerActivado": 1})"); },
         {{"open", EACCES}},
         "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(temp.path());
        fs::create_directories(temp.path());
        c.make();
        // Taken before the store opens, to prove afterwards that a folder is still a folder and a
        // FIFO still a FIFO.
        const fs::file_type before = fs::symlink_status(file).type();
        // Reads regular files only: opening a FIFO for reading would block until some writer
        // appeared.
        const std::string text = fs::is_regular_file(file) ? contents(file) : "";
        platform::clearLog();
        {
            // Declared before the store so that it outlives it; the block then ends the faults
            // before the file is read back for comparison.
            storagetest::FileFaultGuard faults(c.faults);
            platform::PreferenceStore store(file);
            EXPECT_FALSE(store.hasKey("saveTimerActivado"));
            EXPECT_TRUE(store.setInt("saveTimerActivado", 2));  // kept for this run
            EXPECT_EQ(store.getInt("saveTimerActivado"), 2);
            EXPECT_TRUE(store.clearAll());
        }
        EXPECT_EQ(fs::symlink_status(file).type(), before);
        if (before == fs::file_type::regular) {
            EXPECT_EQ(contents(file), text);
        }
        EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
        // Opening, setting and clearing together may log just one line, so the refused writes add
        // no noise.
        ASSERT_EQ(platform::loggedLines().size(), 1u);
        const std::string& line = platform::loggedLines()[0];
        EXPECT_NE(line.find("Preference file not read (cannot read " + file.string()),
                  std::string::npos)
            << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
        EXPECT_NE(line.find("left as it is"), std::string::npos) << line;
    }
}

TEST_F(PreferenceTest, StoreOfTheDataFolderFollowsTheFolder) {
    platform::setUserDataFolder(temp.path() / "a");
    platform::preferences().setInt("k", 3);
    EXPECT_TRUE(fs::exists(temp.path() / "a" / "preferences.json"));
    platform::setUserDataFolder(temp.path() / "b");
    // Folder b holds no value for this key, so the default of 0 comes back; a store still tied to
    // folder a would return 3.
    EXPECT_EQ(platform::preferences().getInt("k"), 0);
    platform::setUserDataFolder(temp.path() / "a");
    EXPECT_EQ(platform::preferences().getInt("k"), 3);
}

}  // namespace
