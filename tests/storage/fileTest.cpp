/*
 * Exercises the storage primitives on real files in a temporary folder: replacing a file by way of
 * a second file and a rename, reading with a size limit, setting a file aside under a free name,
 * and choosing the user data folder. Failures are expected as StorageError. Leftover temporary
 * files show up by counting folder entries. The data folder test changes the process environment,
 * which a guard class restores.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/storage/atomicFile.h"
#include "platform/storage/dataFolder.h"
#include "platform/storage/storageError.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so the bytes are compared as stored; a file that cannot be opened gives an empty
// string.
std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Counts direct entries only, so a folder with something in it is one entry.
std::size_t entriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

class FileTest : public ::testing::Test {
  protected:
    // Must stay declared before file, whose initialiser calls temp.path().
    testsupport::TempFolder temp;
    fs::path file = temp.path() / "data.bin";
};

TEST_F(FileTest, AtomicWriteCreatesThenReplacesLeavingNoTemporaryFile) {
    platform::writeFileAtomically(file, "first version");
    platform::writeFileAtomically(file, "second");
    EXPECT_EQ(contents(file), "second");
    EXPECT_EQ(entriesIn(temp.path()), 1u);
}

TEST_F(FileTest, InterruptedWriteKeepsThePreviousFile) {
    platform::writeFileAtomically(file, "precious");
    const std::string replacement = "replacement";
    // Passed as the hook that runs just before the rename. The two entries are the old file and
    // the temporary one; the throw must pass through the writer, which removes the temporary file
    // on the way.
    auto interrupt = [&] {
        // The new file is complete at this point; only the rename is missing.
        EXPECT_EQ(entriesIn(temp.path()), 2u);
        throw platform::StorageError("power cut");
    };
    EXPECT_THROW(platform::writeFileAtomically(
                     file,
                     std::span(reinterpret_cast<const std::uint8_t*>(replacement.data()),
                               replacement.size()),
                     interrupt),
                 platform::StorageError);
    EXPECT_EQ(contents(file), "precious");
    EXPECT_EQ(entriesIn(temp.path()), 1u);
}

TEST_F(FileTest, FailedWritesNameTheFile) {
    struct Case {
        const char* name;
        fs::path target;
        const char* step;
    };
    // The inner folder makes "folder" non-empty, so the rename onto it fails; "nowhere" is not
    // made, so that case fails earlier, at creating the file. "folder" is also the one entry
    // counted at the end.
    fs::create_directories(temp.path() / "folder" / "inside");
    const Case cases[] = {
        {"missing folder", temp.path() / "nowhere" / "data.bin", "create"},
        {"a non-empty folder in the way", temp.path() / "folder", "rename"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            platform::writeFileAtomically(c.target, "x");
            ADD_FAILURE() << "no error";
        } catch (const platform::StorageError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("cannot write " + c.target.string()), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.step), std::string::npos) << message;
        }
    }
    EXPECT_EQ(entriesIn(temp.path()), 1u) << "temporary files left behind";
}

// The limit is inclusive: 101 bytes pass with a limit of 101 and are refused with 100.
TEST_F(FileTest, ReadRefusesMissingAndOversizedFiles) {
    EXPECT_THROW(platform::readFileBytes(file, 100), platform::StorageError);
    platform::writeFileAtomically(file, std::string(101, 'x'));
    EXPECT_EQ(platform::readFileBytes(file, 101).size(), 101u);
    try {
        platform::readFileBytes(file, 100);
        ADD_FAILURE() << "no error";
    } catch (const platform::StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than 100 bytes"), std::string::npos);
    }
}

TEST_F(FileTest, MoveAsidePicksAFreshNameAndKeepsEveryCopy) {
    const char* expected[] = {"data.bin.damaged", "data.bin.damaged.2", "data.bin.damaged.3"};
    for (const char* name : expected) {
        // Each file holds the name it should end up with, so the later loop can tell whether one
        // move overwrote an earlier copy.
        platform::writeFileAtomically(file, name);
        EXPECT_EQ(platform::moveAside(file), temp.path() / name);
        EXPECT_FALSE(fs::exists(file));
    }
    for (const char* name : expected) EXPECT_EQ(contents(temp.path() / name), name);
    EXPECT_THROW(platform::moveAside(file), platform::StorageError);
}

// Remembers an environment variable when built and puts it back when destroyed, even if the test
// ends early. nullopt records that it was unset, so it is then removed again.
class EnvironmentGuard {
  public:
    explicit EnvironmentGuard(const char* name) : name_(name) {
        // Copied into a string because the pointer from getenv may not survive a later setenv.
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvironmentGuard() { set(old_); }
    void set(const std::optional<std::string>& value) const {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(FileTest, DataFolderFollowsTheOverrideThenXdgThenHome) {
    EnvironmentGuard xdg("XDG_DATA_HOME"), home("HOME");
    const std::string base = temp.path().string();
    struct Case {
        std::optional<std::string> xdgValue, homeValue, chosen;
        fs::path expected;
    };
    // A relative XDG_DATA_HOME is passed over for HOME. A chosen folder beats both and is used as
    // it is, without quimby added.
    const Case cases[] = {
        {base + "/xdg", base + "/home", std::nullopt, base + "/xdg/quimby"},
        {std::nullopt, base + "/home", std::nullopt, base + "/home/.local/share/quimby"},
        {"relative/xdg", base + "/home", std::nullopt, base + "/home/.local/share/quimby"},
        {"", base + "/home", std::nullopt, base + "/home/.local/share/quimby"},
        {base + "/xdg", base + "/home", base + "/chosen/deep", base + "/chosen/deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.string());
        xdg.set(c.xdgValue);
        home.set(c.homeValue);
        platform::setUserDataFolder(c.chosen.value_or(""));
        EXPECT_EQ(platform::userDataFolder(), c.expected);
        // userDataFolder() also creates the folder, parents included: nothing here made
        // chosen/deep beforehand.
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    // With no chosen folder and neither variable set there is nowhere to put data, and that is an
    // error.
    xdg.set(std::nullopt);
    home.set(std::nullopt);
    platform::setUserDataFolder("");
    EXPECT_THROW(platform::userDataFolder(), platform::StorageError);
    platform::setUserDataFolder(file);  // a file where the folder should be
    platform::writeFileAtomically(file, "x");
    EXPECT_THROW(platform::userDataFolder(), platform::StorageError);
    platform::setUserDataFolder("");
}

}  // namespace
