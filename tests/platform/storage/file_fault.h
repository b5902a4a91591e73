#pragma once
// Makes chosen file operations fail with a chosen error for the life of the guard: tests run
// as root on a healthy disk, where a permission or a full disk cannot be had otherwise.
#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/storage/atomic_file.h"

namespace storagetest {

class FileFaultGuard {
  public:
    // By step ("open", "read", "create", "write", "rename"): the errno that step fails with,
    // for every file.
    explicit FileFaultGuard(std::map<std::string, int, std::less<>> errors) {
        platform::setFileFaultForTesting(
            [errors = std::move(errors)](std::string_view step, const std::filesystem::path&) {
                auto it = errors.find(step);
                return it == errors.end() ? 0 : it->second;
            });
    }
    explicit FileFaultGuard(platform::FileFault fault) {
        platform::setFileFaultForTesting(std::move(fault));
    }
    ~FileFaultGuard() { platform::setFileFaultForTesting({}); }
    FileFaultGuard(const FileFaultGuard&) = delete;
    FileFaultGuard& operator=(const FileFaultGuard&) = delete;
};

}  // namespace storagetest
