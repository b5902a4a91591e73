// Tunes are kept on disk between runs: a second run reads what the first made, a file that
// does not check out is made again and written anew, and a folder that takes no files just
// means no cache.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "case_names.h"
#include "platform/audio/clip_cache.h"
#include "platform/audio/clip_worker.h"
#include "platform/audio/tune_cache.h"
#include "temp_folder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The song has a part before the bar and a part after it, which gives the clip a loop start other
// than 0 for the tests to compare.
const char* const kTune =
    "tempo 150\nvolume 0.5\ninstrument i\n wave saw\n decay 0.1\nend\n"
    "pattern a\ni C4 E4\nend\npattern b\ni G4 C5\nend\nsong a | b b\n";

// The cache folder of one test, put in place of the environment's and given back after.
class CacheEnvironment {
  public:
    // The two arguments treat nullopt differently: XDG_CACHE_HOME is then removed for the test,
    // while HOME keeps the value it has.
    explicit CacheEnvironment(const std::optional<fs::path>& xdg,
                              const std::optional<fs::path>& home = std::nullopt) {
        save("XDG_CACHE_HOME", xdg);
        save("HOME", home);
    }
    // A variable that was not set before is removed again instead of being left empty. Each name
    // is saved once, so the order of restoring does not matter.
    ~CacheEnvironment() {
        for (const auto& [name, value] : saved_)
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }

  private:
    void save(const char* name, const std::optional<fs::path>& value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may not survive a change to that variable.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else if (std::string(name) == "XDG_CACHE_HOME") {
            ::unsetenv(name);
        }
    }
    // The names are string literals that live as long as the program, so keeping bare pointers to
    // them is enough.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

struct TuneCacheTest : ::testing::Test {
    testsupport::TempFolder folder;
    fs::path tunes() const { return folder.path() / "cache/quimby/tunes"; }

    // One run of the game: a clip cache of its own, the tune played (made and waited for).
    ClipPtr playOnce(const std::string& text = kTune) {
        folder.write("tune.music", text);
        // A new ClipCache for each call holds no clip from an earlier one, so only the files on
        // disk can carry a tune from one call to the next.
        ClipCache run;
        ClipPtr clip = run.get((folder.path() / "tune.music").string());
        // The tests compare samples, files and counters as soon as this returns, so the clip has
        // to be finished first.
        ClipWorker::instance().wait(clip);
        return clip;
    }
    std::vector<fs::path> files() const {
        std::vector<fs::path> found;
        // With an error code, a folder that does not exist gives an empty list instead of an
        // exception. The order of the entries is unspecified, so callers index the result only
        // when there is a single file.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(tunes(), ec)) found.push_back(e.path());
        return found;
    }
};

TEST_F(TuneCacheTest, ASecondRunReadsTheTuneTheFirstMade) {
    CacheEnvironment env(folder.path() / "cache");
    // The counters run on from test to test, so each check compares them with a reading taken just
    // before and does not expect fixed totals.
    TuneCacheCounts before = tuneCacheCounts();
    ClipPtr first = playOnce();
    TuneCacheCounts afterFirst = tuneCacheCounts();
    EXPECT_EQ(afterFirst.synthesized, before.synthesized + 1);
    EXPECT_EQ(afterFirst.written, before.written + 1);
    EXPECT_EQ(afterFirst.read, before.read);
    ASSERT_EQ(files().size(), 1u);
    EXPECT_EQ(files()[0].extension(), ".tune");

    ClipPtr second = playOnce();
    TuneCacheCounts afterSecond = tuneCacheCounts();
    EXPECT_EQ(afterSecond.read, afterFirst.read + 1) << "taken from the file";
    EXPECT_EQ(afterSecond.synthesized, afterFirst.synthesized) << "not made again";
    EXPECT_EQ(afterSecond.written, afterFirst.written);
    EXPECT_EQ(second->samples, first->samples);
    EXPECT_EQ(second->loopStart, first->loopStart);
    // Without this, the comparison above would also pass if both loop starts were simply 0.
    EXPECT_GT(first->loopStart, 0u);

    // The added line is only a comment and changes no note, yet it leads to a second file: tunes
    // are told apart by their text, not by what the text means. The first file stays in place.
    ClipPtr changed = playOnce(std::string(kTune) + "# another tune now\n");
    EXPECT_EQ(tuneCacheCounts().synthesized, afterSecond.synthesized + 1)
        << "another text is another tune";
    EXPECT_EQ(files().size(), 2u);
}

struct Damage {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*apply)(const fs::path& file);
};

// Changes one byte in place and keeps the file's length. XOR with a value other than zero is sure
// to give a different byte, whatever was there. A stream needs a seek between reading and writing,
// and the read has moved the position on by one, so seekp goes back to the same byte.
void rewriteByte(const fs::path& file, std::uintmax_t at) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(static_cast<std::streamoff>(at));
    char c = 0;
    f.get(c);
    f.seekp(static_cast<std::streamoff>(at));
    f.put(static_cast<char>(c ^ 0x5a));
}

class DamagedTuneFile : public TuneCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedTuneFile, IsNotTrustedButMadeAgainAndWrittenAnew) {
    CacheEnvironment env(folder.path() / "cache");
    ClipPtr good = playOnce();
    ASSERT_EQ(files().size(), 1u);
    // The path is kept as a copy, because files() returns a new vector by value.
    const fs::path file = files()[0];
    GetParam().apply(file);

    // Read after the first run and the damage, so the differences belong to the second run alone.
    TuneCacheCounts before = tuneCacheCounts();
    ClipPtr again = playOnce();
    TuneCacheCounts after = tuneCacheCounts();
    EXPECT_EQ(after.read, before.read) << "the damaged file was used";
    EXPECT_EQ(after.synthesized, before.synthesized + 1);
    EXPECT_EQ(after.written, before.written + 1);
    EXPECT_EQ(again->samples, good->samples);

    playOnce();  // and the file written anew serves the next run
    EXPECT_EQ(tuneCacheCounts().read, after.read + 1);
    EXPECT_EQ(files().size(), 1u) << "no temporary file is left behind";
}

// The fixed offsets follow the layout of the file, with the samples behind the fields that the
// case names mention. A change to that layout has to move them too, or a case would damage
// something other than its name says.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedTuneFile,
    ::testing::Values(
        Damage{"cut_short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 4); }},
        Damage{"empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
        Damage{"one_sample_changed", [](const fs::path& f) { rewriteByte(f, 56 + 4000); }},
        Damage{"last_byte_changed",
               [](const fs::path& f) { rewriteByte(f, fs::file_size(f) - 1); }},
        Damage{"other_magic", [](const fs::path& f) { rewriteByte(f, 0); }},
        Damage{"other_version", [](const fs::path& f) { rewriteByte(f, 8); }},
        Damage{"other_text", [](const fs::path& f) { rewriteByte(f, 16); }},
        Damage{"other_loop_point", [](const fs::path& f) { rewriteByte(f, 40); }},
        Damage{"longer",
               [](const fs::path& f) {
                   // The temporary stream closes at the end of this statement, so the extra bytes
                   // are in the file before the next run opens it.
                   std::ofstream(f, std::ios::binary | std::ios::app) << "more";
               }}),
    testsupport::caseNames([](const Damage& d) { return std::string(d.name); }));

TEST_F(TuneCacheTest, AFolderThatTakesNoFilesMeansNoCache) {
    // A plain file named cache blocks the creation of folders beneath it. The tune's own text is
    // written beside it and is not affected.
    folder.write("cache", "a file where the cache folder would be");
    CacheEnvironment env(folder.path() / "cache");
    TuneCacheCounts before = tuneCacheCounts();
    ClipPtr clip = playOnce();
    EXPECT_TRUE(clip->ready());
    EXPECT_EQ(clip->samples.size(), clip->length()) << "the tune plays all the same";
    EXPECT_EQ(tuneCacheCounts().written, before.written);
    EXPECT_EQ(tuneCacheCounts().synthesized, before.synthesized + 1);
}

TEST(TuneCacheFolder, ComesFromTheEnvironment) {
    struct Case {
        std::optional<fs::path> xdg, home;
        fs::path expected;
    };
    // A relative path counts as not set: relative/cache gives way to HOME, and with a relative
    // HOME as well the result is an empty path.
    const Case cases[] = {{"/x/cache", "/home/me", "/x/cache/quimby/tunes"},
                          {std::nullopt, "/home/me", "/home/me/.cache/quimby/tunes"},
                          {"relative/cache", "/home/me", "/home/me/.cache/quimby/tunes"},
                          {std::nullopt, "relative/home", ""}};
    for (const Case& c : cases) {
        // Built anew in each round, so the real environment is back before the next case saves it.
        CacheEnvironment env(c.xdg, c.home);
        EXPECT_EQ(tuneCacheFolder(), c.expected) << c.expected;
    }
}

}  // namespace
