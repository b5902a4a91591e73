// Every audio test makes its tunes with a tune cache folder of its own, so that no test reads a
// file another run left or writes into the user's cache.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

class ScratchTuneCache : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quimby-tune-cache-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            folder_ = pattern;
            ::setenv("XDG_CACHE_HOME", folder_.c_str(), 1);
        }
    }
    void TearDown() override {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }

  private:
    std::filesystem::path folder_;
};

[[maybe_unused]] ::testing::Environment* const kScratch =
    ::testing::AddGlobalTestEnvironment(new ScratchTuneCache);

}  // namespace
