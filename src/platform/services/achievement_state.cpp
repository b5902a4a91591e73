/*
 * Loads and saves the map of achievement progress as a versioned JSON file. load() reads the
 * bytes, parseState() checks the outer structure and parseProgress() checks each entry, and the
 * kind of failure decides what is lost: one entry, or the whole saved state. A file that cannot be
 * read also sets memoryOnly_, which turns later save() calls into no-ops, so load() has to run
 * before the first save().
 */
#include "platform/services/achievement_state.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/storage_error.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr int kVersion = 1;
// 1 << 30 is 1073741824, which fits a 32-bit int, so a step count that passes the check can be
// read as int without loss.
constexpr long long kMaxSteps = 1 << 30;

AchievementProgress parseProgress(const nlohmann::json& value) {
    if (!value.is_object() || !value.contains("percent") || !value.contains("steps"))
        throw StorageError("it needs \"percent\" and \"steps\"");
    const auto& percent = value["percent"];
    const auto& steps = value["steps"];
    // is_number() guards the get calls: on a string they would throw a JSON error, which the
    // per-entry handler in parseState() does not catch, and one bad value would then condemn the
    // whole file.
    if (!percent.is_number() || !std::isfinite(percent.get<double>()) ||
        percent.get<double>() < 0 || percent.get<double>() > 100)
        throw StorageError("\"percent\" must be a number from 0 to 100");
    if (!steps.is_number_integer() || steps.get<long long>() < 0 ||
        steps.get<long long>() > kMaxSteps)
        throw StorageError("\"steps\" must be a non-negative integer");
    return {percent.get<double>(), steps.get<int>()};
}

// The file's frame (JSON, version, the achievements object) must hold; an entry that does not
// is dropped with a log line, so one bad value costs that achievement only.
AchievementState parseState(const std::vector<std::uint8_t>& bytes, const fs::path& file) {
    // Malformed text throws here and ends up in the general handler of load(), which treats the
    // file as damaged.
    nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end());
    if (!doc.is_object()) throw StorageError("it is not a JSON object");
    if (!doc.contains("version") || doc["version"] != kVersion)
        throw StorageError("\"version\" is not " + std::to_string(kVersion));
    if (!doc.contains("achievements") || !doc["achievements"].is_object())
        throw StorageError("\"achievements\" is not an object");
    AchievementState state;
    for (const auto& [id, value] : doc["achievements"].items()) {
        try {
            state.emplace(id, parseProgress(value));
        } catch (const StorageError& e) {
            logLine("Games service: state file " + file.string() + ": entry \"" + id +
                    "\" dropped (" + e.what() + "): " + value.dump());
        }
    }
    return state;
}

}  // namespace

AchievementState AchievementStateFile::load() {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone counts as present and
    // goes on to the read instead of passing for a first run.
    if (file_.empty() || fs::symlink_status(file_, ec).type() == fs::file_type::not_found)
        return {};
    try {
        return parseState(readFileBytes(file_, kMaxFileBytes), file_);
    } catch (const FileUnreadable& e) {
        // What it holds is unknown, so it is not replaced either.
        memoryOnly_ = true;
        logLine(std::string("Games service: state file not read (") + e.what() +
                "); it is left as it is and progress is kept in memory only for this run");
    } catch (const std::exception& e) {
        std::string line =
            "Games service: state file " + file_.string() + " is damaged (" + e.what() + ")";
        // Moving the file can fail as well; the reason then joins the same log line and the game
        // still starts.
        try {
            line += "; moved aside to " + moveAside(file_).string();
        } catch (const StorageError& moveError) {
            line += std::string("; ") + moveError.what();
        }
        logLine(line + "; starting with no achievements");
    }
    return {};
}

bool AchievementStateFile::save(const AchievementState& state) const {
    // Keeping progress in memory is not a failure, so callers get true although nothing is
    // written.
    if (file_.empty() || memoryOnly_) return true;
    // Made an object explicitly, because a default JSON value is null and parseState() would
    // refuse that for an empty state.
    nlohmann::json list = nlohmann::json::object();
    for (const auto& [id, progress] : state)
        list[id] = {{"percent", progress.percent}, {"steps", progress.steps}};
    nlohmann::json doc = {{"version", kVersion}, {"achievements", list}};
    try {
        writeFileAtomically(file_, doc.dump(2) + "\n");
        return true;
    } catch (const StorageError& e) {
        logLine(std::string("Games service: progress not saved: ") + e.what());
        return false;
    }
}

}  // namespace platform
