/*
 * Checks a ClipCache on files written to a temporary folder. One file gives one shared clip whose
 * length is known at once, while the clip worker makes its samples, so tests wait for the worker
 * before reading them. A file that fails to load must leave no entry behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/audio_error.h"
#include "platform/audio/clip_cache.h"
#include "platform/audio/clip_worker.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct ClipCacheTest : ::testing::Test {
    fs::path dir =
        fs::temp_directory_path() /
        ("quimby_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ClipCache cache;

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces a file that is already there and returns its full path. The stream closes at the
    // end of its statement, so the text is on disk before the cache reads it.
    std::string write(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }
};

TEST_F(ClipCacheTest, SynthesizesEachFileOnce) {
    std::string jump = write("jump.sfx", "wave square\nsustain 0.1\ndecay 0\n");
    std::string tune = write("tune.music", "instrument i\nend\npattern p\ni C4 E4\nend\nsong p\n");
    ClipPtr a = cache.get(jump);
    // 0.1 s at 44100 samples a second.
    EXPECT_EQ(a->length(), 4410u) << "known at load; made on the clip worker";
    ClipWorker::instance().wait(a);
    EXPECT_EQ(a->samples.size(), 4410u);
    EXPECT_EQ(a->name, jump);
    EXPECT_EQ(cache.get(jump), a);
    EXPECT_EQ(cache.get((dir / "." / "jump.sfx").string()), a) << "same file, other spelling";
    ClipPtr song = cache.get(tune);
    EXPECT_TRUE(song->samples.empty()) << "a tune is rendered when first played, not at load";
    EXPECT_DOUBLE_EQ(song->duration(), 1.0);  // two beats at 120 a minute, known already
    // Waiting is enough to get the tune made, though nothing has played it.
    ClipWorker::instance().wait(song);
    EXPECT_EQ(song->samples.size(), 44100u);
    EXPECT_EQ(cache.size(), 2u);
}

TEST_F(ClipCacheTest, BadFilesFailWithTheirNameAndAreNotKept) {
    std::string bad = write("bad.sfx", "wave square\nvolume loud\n");
    struct Case {
        std::string path;
        int line;
        const char* problem;
    };
    const Case cases[] = {{bad, 2, "volume must be a number"},
                          {(dir / "missing.sfx").string(), 0, "cannot open the file"},
                          {write("song.mp3", ""), 0, "not a sound (.sfx) or music (.music) file"}};
    for (const Case& c : cases) {
        try {
            cache.get(c.path);
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const AudioError& e) {
            EXPECT_EQ(e.file(), c.path);
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
        EXPECT_FALSE(cache.contains(c.path));
    }
    // Same path as `bad`: a remembered failure would make this get() throw again.
    write("bad.sfx", "wave square\nvolume 0.5\n");
    EXPECT_NE(cache.get(bad), nullptr) << "a fixed file loads on the next try";
}

}  // namespace
