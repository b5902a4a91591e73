#pragma once
// A data folder of its own for a benchmark, so that a run never touches the player's save.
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
    }
    ~ScratchData() {
        platform::setUserDataFolder({});
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    std::filesystem::path path;
};

}  // namespace benchsupport
