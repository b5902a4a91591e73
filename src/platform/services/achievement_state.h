#pragma once
// The player's achievement progress as the local games service keeps it: a small JSON file in
// the per-user data folder, replaced atomically on every change.
#include <filesystem>
#include <map>
#include <string>

namespace platform {

struct AchievementProgress {
    double percent = 0;  // highest percent reported (from the steps for incremental ones)
    int steps = 0;       // incremental achievements only

    bool operator==(const AchievementProgress&) const = default;
};

// By service identifier. Entries the content no longer lists are kept, so a renamed
// identifier in the content does not wipe what the player had earned.
using AchievementState = std::map<std::string, AchievementProgress, std::less<>>;

class AchievementStateFile {
  public:
    static constexpr const char* kFileName = "games-service.json";

    // An empty path keeps the state in memory only.
    explicit AchievementStateFile(std::filesystem::path file) : file_(std::move(file)) {}

    // A missing file is an empty state. A damaged one (not JSON, another version, no
    // achievements object) is moved aside with a ".damaged" suffix (never deleted), logged,
    // and the state starts empty; an entry out of range is dropped and logged, the others are
    // kept. A file that cannot be read (no permission, an I/O error, not a regular file) is
    // logged and left as it is: the state starts empty and is never written in this run.
    AchievementState load();
    // False (and a log line) when the file could not be written.
    bool save(const AchievementState& state) const;

    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    bool memoryOnly_ = false;
};

}  // namespace platform
