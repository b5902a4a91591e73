/*
 * Tests reading, replacing and setting aside single files, and choosing the folder for user data,
 * all in a real folder on disk. A write goes to a temporary file beside the target that is then
 * renamed over it, so a failure on the way must leave the old contents and no extra entry; several
 * tests count or list the folder's entries to see this. Errors that are hard to cause on a healthy
 * disk are injected through FileFaultGuard, whose scope decides which operations they meet.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "file_fault.h"
#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/storage_error.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so an empty
// result does not prove that the file exists.
std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Counts names starting with a dot too, which the temporary files have, but does not look inside
// subfolders.
std::size_t entriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

class FileTest : public ::testing::Test {
  protected:
    testsupport::TempFolder temp;
    // Declared after temp because its initial value needs temp's path, and members are initialised
    // in order of declaration.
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
    // Called by the writer between writing and renaming. The two entries are the old file and the
    // temporary one.
    auto interrupt = [&] {
        // The new file is complete at this point; only the rename is missing.
        EXPECT_EQ(entriesIn(temp.path()), 2u);
        throw platform::StorageError("power cut");
    };
    // The exception from the hook passes through to the caller, and the temporary file has to be
    // removed on the way.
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
    fs::create_directories(temp.path() / "folder" / "inside");
    // The first target fails early, as the temporary file has no folder to go in. The second gets
    // its temporary file, but a file cannot be renamed over a folder.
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
    // The one entry is the directory made above: the missing one was not created either.
    EXPECT_EQ(entriesIn(temp.path()), 1u) << "temporary files left behind";
}

TEST_F(FileTest, ReadRefusesMissingAndOversizedFiles) {
    EXPECT_THROW(platform::readFileBytes(file, 100), platform::StorageError);
    // The limit is inclusive: 101 bytes pass with a limit of 101 and are refused with 100.
    platform::writeFileAtomically(file, std::string(101, 'x'));
    EXPECT_EQ(platform::readFileBytes(file, 101).size(), 101u);
    try {
        platform::readFileBytes(file, 100);
        ADD_FAILURE() << "no error";
    } catch (const platform::StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than 100 bytes"), std::string::npos);
    }
}

// FileUnreadable is a kind of StorageError for bytes that could not be had. A file over the limit
// gives a StorageError that is not one, since it could have been read.
TEST_F(FileTest, WhatCannotBeReadIsToldApartFromWhatIsRead) {
    // Each: the problem, and whether the file's bytes could be had at all.
    struct Case {
        const char* name;
        std::function<void()> make;
        std::map<std::string, int, std::less<>> faults;
        const char* problem;
        bool unreadable;
    };
    // A plain open of the FIFO would wait for a writer, and /dev/zero never ends, so these two
    // must be recognised by type and not by reading them. The cases with an errno use a healthy
    // file and an injected fault.
    const Case cases[] = {
        {"a folder", [&] { fs::create_directories(file / "inside"); }, {}, "it is a folder", true},
        {"a FIFO",
         [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         {},
         "it is a FIFO, not a regular file",
         true},
        {"a link to a device",
         [&] { fs::create_symlink("/dev/zero", file); },
         {},
         "it is a device, not a regular file",
         true},
        {"a dangling link",
         [&] { fs::create_symlink(temp.path() / "gone", file); },
         {},
         "No such file or directory",
         true},
        {"no permission",
         [&] { platform::writeFileAtomically(file, "x"); },
         {{"open", EACCES}},
         "Permission denied",
         true},
        {"an I/O error",
         [&] { platform::writeFileAtomically(file, "x"); },
         {{"read", EIO}},
         "read error: Input/output error",
         true},
        {"too large",
         [&] { platform::writeFileAtomically(file, std::string(101, 'x')); },
         {},
         "larger than 100 bytes",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case made, including a folder with contents. A link is removed
        // itself, not what it points to.
        fs::remove_all(file);
        c.make();
        // Set after make(), so the fault meets the read and not the preparation, and lifted at the
        // end of each round.
        storagetest::FileFaultGuard faults(c.faults);
        try {
            platform::readFileBytes(file, 100);
            ADD_FAILURE() << "no error";
        } catch (const platform::StorageError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("cannot read " + file.string() + ": " + c.problem),
                      std::string::npos)
                << message;
            EXPECT_EQ(dynamic_cast<const platform::FileUnreadable*>(&e) != nullptr, c.unreadable);
        }
    }
}

TEST_F(FileTest, LeftoverTemporaryFilesNeverBlockAWrite) {
    // What a crash between writing and renaming leaves: names once made from the process id
    // and a counter (the same id comes back in every container), and newer ones.
    for (int n = 0; n < 100; ++n)
        std::ofstream(temp.path() /
                      (".data.bin.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)))
            << "half a save";
    std::ofstream(temp.path() / ".data.bin.tmp-5f0c2a9e1b3d4c77") << "half a save";
    // Not ours to remove: a folder of that pattern, another file's leftover.
    fs::create_directories(temp.path() / ".data.bin.tmp-folder");
    std::ofstream(temp.path() / ".other.bin.tmp-1-0") << "someone else's";

    platform::setLogEcho(false);
    platform::clearLog();
    platform::writeFileAtomically(file, "saved");
    platform::writeFileAtomically(file, "saved again");
    platform::setLogEcho(true);
    EXPECT_EQ(contents(file), "saved again");
    std::set<std::string> left;
    for (const fs::path& p : fs::directory_iterator(temp.path())) left.insert(p.filename());
    EXPECT_EQ(left,
              (std::set<std::string>{"data.bin", ".data.bin.tmp-folder", ".other.bin.tmp-1-0"}));
    EXPECT_TRUE(platform::logContains("Removed " +
                                      (temp.path() / ".data.bin.tmp-5f0c2a9e1b3d4c77").string() +
                                      ", left by an interrupted write"));
}

TEST_F(FileTest, ATakenTemporaryNameIsRetriedUnderAnother) {
    std::set<fs::path> tried;
    // The counter is tested before it drops: 3, 2 and 1 give EEXIST, and 0 lets the fourth attempt
    // through.
    int taken = 3;
    {
        // The braces end this guard before the next one is made. Both use the same hook, and a
        // destructor clears it no matter who set it.
        storagetest::FileFaultGuard faults([&](std::string_view step, const fs::path& p) {
            if (step != "create") return 0;
            // A set holds a name once, so a retry under the same name would leave fewer than four.
            tried.insert(p);
            return taken-- > 0 ? EEXIST : 0;
        });
        platform::writeFileAtomically(file, "x");
    }
    EXPECT_EQ(contents(file), "x");
    EXPECT_EQ(tried.size(), 4u);  // three taken names, then a free one, all different
    for (const fs::path& p : tried)
        EXPECT_EQ(p.filename().string().rfind(".data.bin.tmp-", 0), 0u) << p;

    // A folder where every name is taken is a failure, not an endless loop.
    storagetest::FileFaultGuard always({{"create", EEXIST}});
    try {
        platform::writeFileAtomically(file, "y");
        ADD_FAILURE() << "no error";
    } catch (const platform::StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("File exists"), std::string::npos) << e.what();
    }
    EXPECT_EQ(contents(file), "x");
}

TEST_F(FileTest, MoveAsidePicksAFreshNameAndKeepsEveryCopy) {
    const char* expected[] = {"data.bin.damaged", "data.bin.damaged.2", "data.bin.damaged.3"};
    for (const char* name : expected) {
        // Writes the expected new name as the contents, so the loop below can tell that no copy
        // was overwritten.
        platform::writeFileAtomically(file, name);
        EXPECT_EQ(platform::moveAside(file), temp.path() / name);
        EXPECT_FALSE(fs::exists(file));
    }
    for (const char* name : expected) EXPECT_EQ(contents(temp.path() / name), name);
    EXPECT_THROW(platform::moveAside(file), platform::StorageError);
}

// Puts an environment variable back when it goes out of scope. One that was not set is remembered
// as nullopt and unset again.
class EnvironmentGuard {
  public:
    explicit EnvironmentGuard(const char* name) : name_(name) {
        // Copied into a string, because a later setenv may invalidate the pointer from getenv.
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
    // A relative XDG path is passed over in favour of HOME. An explicit choice is used as it
    // stands, while the other two get subfolders added.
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
        // Nothing here made these folders, so asking for the path must have created them, parents
        // included.
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    xdg.set(std::nullopt);
    home.set(std::nullopt);
    platform::setUserDataFolder("");
    EXPECT_THROW(platform::userDataFolder(), platform::StorageError);
    platform::setUserDataFolder(file);  // a file where the folder should be
    platform::writeFileAtomically(file, "x");
    // Naming the path is accepted; the error comes when the folder is asked for.
    EXPECT_THROW(platform::userDataFolder(), platform::StorageError);
    platform::setUserDataFolder("");
}

}  // namespace
