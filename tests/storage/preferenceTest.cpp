/*
 * Drives a preference store through its JSON file: one store writes values and another opened on
 * the same path reads them, so they must have reached the disk. Damaged files are checked through
 * both the folder and the shared log. The last test uses the process-wide preferences() instead,
 * which follows the user data folder, so TearDown resets that folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/atomicFile.h"
#include "platform/storage/dataFolder.h"
#include "platform/storage/preferenceStore.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

class PreferenceTest : public ::testing::Test {
  protected:
    testsupport::TempFolder temp;
    fs::path file = temp.path() / "preferences.json";

    void SetUp() override {
        platform::setLogEcho(false);
        platform::clearLog();
    }
    void TearDown() override {
        platform::setLogEcho(true);
        platform::setUserDataFolder("");
    }
};

TEST_F(PreferenceTest, ValuesSurviveAReopenUntilCleared) {
    {
        platform::PreferenceStore store(file);
        EXPECT_EQ(store.getInt("saveTimerActivado"), 0);
        EXPECT_EQ(store.getInt("saveTimerActivado", 7), 7);
        EXPECT_TRUE(store.setInt("saveTimerActivado", 1));
        // The lowest int, written as a subtraction because 2147483648 itself does not fit in an
        // int.
        EXPECT_TRUE(store.setInt("other", -2147483647 - 1));
    }
    platform::PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("saveTimerActivado"), 1);
    EXPECT_EQ(reopened.getInt("other"), -2147483647 - 1);
    EXPECT_TRUE(reopened.clearAll());
    EXPECT_FALSE(platform::PreferenceStore(file).hasKey("saveTimerActivado"));
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(PreferenceTest, DamagedFileIsMovedAsideAndLogged) {
    // The last two values are one beyond the int range on either side, 2147483647 and -2147483648;
    // they count as damage and are not clipped.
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
        ASSERT_EQ(platform::loggedLines().size(), 1u);
        EXPECT_NE(
            platform::loggedLines()[0].find("Preference file " + file.string() + " is damaged"),
            std::string::npos)
            << platform::loggedLines()[0];
        EXPECT_NE(platform::loggedLines()[0].find("moved aside to " + file.string() + ".damaged"),
                  std::string::npos);
        fs::remove_all(temp.path());
        // The folder must exist again for the next case, as the writer does not make missing
        // folders.
        fs::create_directories(temp.path());
    }
}

TEST_F(PreferenceTest, StoreOfTheDataFolderFollowsTheFolder) {
    platform::setUserDataFolder(temp.path() / "a");
    platform::preferences().setInt("k", 3);
    EXPECT_TRUE(fs::exists(temp.path() / "a" / "preferences.json"));
    platform::setUserDataFolder(temp.path() / "b");
    // Folder b has no k, so the default 0 comes back; returning to a finds the 3 again in a's own
    // file.
    EXPECT_EQ(platform::preferences().getInt("k"), 0);
    platform::setUserDataFolder(temp.path() / "a");
    EXPECT_EQ(platform::preferences().getInt("k"), 3);
}

}  // namespace
