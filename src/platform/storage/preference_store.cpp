/*
 * Keeps integer settings in a sorted map and mirrors them to a JSON file. The constructor fills
 * the map from the file; reads are then answered from memory, while a change rewrites the whole
 * file before the call returns. Loading also settles whether saving touches the disk: with an
 * empty path or an unreadable file, saves do nothing and report success. The shared accessor looks
 * up the data folder on each call and replaces its store when the path differs.
 */
#include "platform/storage/preference_store.h"

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/storage_error.h"

namespace platform {
namespace fs = std::filesystem;

namespace {
constexpr std::size_t kMaxFileBytes = 1 << 20;

std::map<std::string, int, std::less<>> parseValues(const std::vector<std::uint8_t>& bytes) {
    nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end());
    if (!doc.is_object()) throw StorageError("it is not a JSON object");
    std::map<std::string, int, std::less<>> values;
    for (const auto& [key, value] : doc.items()) {
        bool fits = false;
        // The unsigned test comes first because the library also counts unsigned numbers as
        // integers, and a value above the signed 64-bit range would turn negative in the second
        // branch. So 3000000000 is refused here, -5 passes below, and 1.0 is a float and fits
        // neither.
        if (value.is_number_unsigned())
            fits = value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
        else if (value.is_number_integer())
            fits = value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                   value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) throw StorageError("the value of \"" + key + "\" is not a 32-bit integer");
        values.emplace(key, value.get<int>());
    }
    return values;
}
}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
    load();
}

void PreferenceStore::load() {
    std::error_code ec;
    // The link itself is looked at, not its target, so a dangling link is not taken for a missing
    // file and goes on to the read.
    if (file_.empty() || fs::symlink_status(file_, ec).type() == fs::file_type::not_found) return;
    // FileUnreadable derives from StorageError, so its handler has to come before the general one,
    // which would move the file aside.
    try {
        values_ = parseValues(readFileBytes(file_, kMaxFileBytes));
        return;
    } catch (const FileUnreadable& e) {
        // Nothing is known of what it holds, so it is not replaced either.
        memoryOnly_ = true;
        logLine(std::string("Preference file not read (") + e.what() +
                "); it is left as it is and preferences are kept in memory only for this run");
    } catch (const std::exception& e) {
        std::string line = "Preference file " + file_.string() + " is damaged (" + e.what() + ")";
        try {
            line += "; moved aside to " + moveAside(file_).string();
        } catch (const StorageError& moveError) {
            line += std::string("; ") + moveError.what();
        }
        logLine(line);
    }
    values_.clear();
}

bool PreferenceStore::save() {
    if (file_.empty() || memoryOnly_) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    try {
        writeFileAtomically(file_, doc.dump(2) + "\n");
        return true;
    } catch (const StorageError& e) {
        logLine(std::string("Preferences not saved: ") + e.what());
        return false;
    }
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return values_.contains(key);
}

bool PreferenceStore::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return true;
    values_.insert_or_assign(std::string(key), value);
    return save();
}

bool PreferenceStore::clearAll() {
    std::error_code ec;
    bool fileExists = !file_.empty() && fs::exists(file_, ec);
    if (values_.empty() && !fileExists) return true;
    values_.clear();
    return save();
}

PreferenceStore& preferences() {
    static std::unique_ptr<PreferenceStore> store;
    fs::path file;
    try {
        file = userDataFolder() / "preferences.json";
    } catch (const StorageError& e) {
        if (!store || !store->file().empty())
            logLine(std::string("Preferences kept in memory only: ") + e.what());
    }
    // Replacing the store destroys the old one, so a reference from an earlier call must not be
    // kept across a folder change.
    if (!store || store->file() != file) store = std::make_unique<PreferenceStore>(file);
    return *store;
}

}  // namespace platform
