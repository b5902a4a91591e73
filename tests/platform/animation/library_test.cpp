/*
 * Checks loading controllers and clips from real files. Each test writes small JSON files into its
 * own temporary folder and asks an AnimationLibrary for them by path. The library finds a clip
 * relative to the controller that names it and hands out the same object for the same file.
 */
#include "platform/animation/animation_error.h"
#include "platform/animation/animation_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class AnimLibrary : public testing::Test {
  protected:
    // The test name and process id keep tests that run at the same time out of each other's
    // folder. The hero folder must exist before write(), because ofstream does not create folders.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("quimby-anim-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        fs::create_directories(dir_ / "hero");
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the library reads it.
        std::ofstream(p) << text;
        return p.string();
    }

    fs::path dir_;
};

TEST_F(AnimLibrary, ResolvesClipsNextToTheControllerAndSharesThem) {
    write("hero/idle.json", R"({"length": 1, "loop": true})");
    std::string a =
        write("hero/a.controller.json", R"({"states": [{"name": "idle", "clip": "idle.json"}]})");
    std::string b =
        write("hero/b.controller.json", R"({"states": [{"name": "rest", "clip": "./idle.json"}]})");
    platform::AnimationLibrary library;
    auto first = library.controller(a);
    auto second = library.controller(b);
    EXPECT_EQ(first, library.controller(a));
    // The pointers are equal although one controller says "idle.json" and the other "./idle.json":
    // both spellings lead to one shared clip.
    EXPECT_EQ(first->states[0].clip, second->states[0].clip);
    EXPECT_TRUE(first->states[0].loop);
}

TEST_F(AnimLibrary, MissingFilesNameThemselves) {
    std::string c = write("hero/c.controller.json",
                          R"({"states": [{"name": "idle", "clip": "nowhere.json"}]})");
    platform::AnimationLibrary library;
    try {
        library.controller(c);
        FAIL() << "no error";
    } catch (const platform::AnimationError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("c.controller.json: states[0] 'idle'"), std::string::npos)
            << message;
        EXPECT_NE(message.find("hero/nowhere.json: cannot open the file"), std::string::npos)
            << message;
    }
    EXPECT_THROW(library.clip((dir_ / "none.json").string()), platform::AnimationError);
}

}  // namespace
