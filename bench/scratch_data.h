#pragma once
// A data folder and a cache folder of its own for a benchmark, so that a run never touches the
// player's save nor the pictures and tunes kept in the player's cache.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "platform/storage/data_folder.h"

namespace benchsupport {

class ScratchData {
  public:
    explicit ScratchData(const std::string& name) {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() /
               ("quimby-bench-" + name + "-" + std::to_string(seed()));
        std::filesystem::create_directories(path);
        platform::setUserDataFolder(path);
        const char* cache = std::getenv("XDG_CACHE_HOME");
        hadCache_ = cache != nullptr;
        if (cache) savedCache_ = cache;
        ::setenv("XDG_CACHE_HOME", (path / "cache").c_str(), 1);
    }
    ~ScratchData() {
        platform::setUserDataFolder({});
        if (hadCache_)
            ::setenv("XDG_CACHE_HOME", savedCache_.c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    std::filesystem::path path;

  private:
    bool hadCache_ = false;
    std::string savedCache_;
};

}  // namespace benchsupport
