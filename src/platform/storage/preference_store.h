#pragma once
// Integer settings by key, kept as a small JSON object in a file and written on every change.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class PreferenceStore {
  public:
    // Loads the file; a missing file is an empty store. A damaged file is moved aside with a
    // ".damaged" suffix, logged, and the store starts empty. A file that cannot be read (no
    // permission, an I/O error, not a regular file) is logged and left as it is: the store
    // starts empty and lives in memory only. An empty path keeps the store in memory only.
    explicit PreferenceStore(std::filesystem::path file);

    int getInt(std::string_view key, int defaultValue = 0) const;
    bool hasKey(std::string_view key) const;
    // Both write the file when something changed; false (and a log line) when that failed,
    // in which case the value still holds for this run.
    bool setInt(std::string_view key, int value);
    bool clearAll();

    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
    bool memoryOnly_ = false;  // the file could not be read, so it is never written

    void load();
    bool save();
};

// The store in the user data folder ("preferences.json"), reopened when the folder changes.
// When no data folder can be had the failure is logged and the store lives in memory only.
PreferenceStore& preferences();

}  // namespace platform
