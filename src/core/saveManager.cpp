#include "core/saveManager.h"

#include <string>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/storage_error.h"

namespace quimby {
namespace fs = std::filesystem;

namespace {
// Far beyond any real save (a few hundred bytes); a bigger file is not ours.
constexpr std::size_t kMaxSaveBytes = 16u << 20;

constexpr const char* kUnreadableNotice = "Your save file cannot be read; it is left as it is.";
constexpr const char* kStuckNotice = "Your save file is damaged and cannot be set aside.";
constexpr const char* kNoFolderNotice = "There is no folder to keep your save file in.";
constexpr const char* kWriteNotice = "Your progress cannot be written to the save file.";

// What this run knows about its save file. Kept per file so that a new data folder (tests
// make one each) starts clean; the game keeps one folder for the whole run.
struct SaveFileState {
    fs::path file;
    bool neverWrite = false;  // left in place after a failed read: the player's, not ours
    std::string notice;       // to tell the player once
    bool noticeGiven = false;
};

SaveFileState& stateOf(const fs::path& file) {
    static SaveFileState state;
    if (state.file != file) state = SaveFileState{file};
    return state;
}

void savingOff(const fs::path& file, const char* notice) {
    SaveFileState& state = stateOf(file);
    if (state.notice.empty()) state.notice = notice;
}

// The save file, or nothing (logged) when there is no data folder.
std::optional<fs::path> saveFileOrLog(const char* failure) {
    try {
        return saveManager::saveFilePath();
    } catch (const platform::StorageError& e) {
        platform::logLine(std::string(failure) + e.what());
        savingOff({}, kNoFolderNotice);
        return std::nullopt;
    }
}

}  // namespace

fs::path saveManager::saveFilePath() {
    return platform::userDataFolder() / "player.save";
}

bool saveManager::SavePlayerData(const playerData& data) {
    std::optional<fs::path> path = saveFileOrLog("Save file not written: ");
    if (!path) return false;
    if (stateOf(*path).neverWrite) {
        platform::logLine("Save file not written: " + path->string() +
                          " is left as it is for this run, as it could not be read or set aside");
        return false;
    }
    try {
        platform::writeFileAtomically(*path, encodePlayerData(data));
        return true;
    } catch (const platform::StorageError& e) {
        platform::logLine(std::string("Save file not written: ") + e.what());
        savingOff(*path, kWriteNotice);
        return false;
    }
}

std::optional<playerData> saveManager::LoadPlayerData() {
    return ReadPlayerData().record;
}

saveManager::LoadResult saveManager::ReadPlayerData() {
    std::optional<fs::path> path = saveFileOrLog("Save file not loaded: ");
    if (!path) return {LoadOutcome::Unreadable, std::nullopt};
    std::error_code ec;
    if (fs::symlink_status(*path, ec).type() == fs::file_type::not_found)
        return {LoadOutcome::Missing, std::nullopt};
    SaveFileState& state = stateOf(*path);
    try {
        return {LoadOutcome::Loaded,
                decodePlayerData(platform::readFileBytes(*path, kMaxSaveBytes))};
    } catch (const platform::FileUnreadable& e) {
        platform::logLine(std::string("Save file not read (") + e.what() +
                          "); it is left as it is and nothing is saved in this run");
        state.neverWrite = true;
        savingOff(*path, kUnreadableNotice);
        return {LoadOutcome::Unreadable, std::nullopt};
    } catch (const platform::StorageError& e) {
        std::string line = "Save file " + path->string() + " is damaged (" + e.what() + ")";
        try {
            line += "; moved aside to " + platform::moveAside(*path).string();
        } catch (const platform::StorageError& moveError) {
            // Writing a fresh save now would destroy the only copy of it.
            platform::logLine(line + "; " + moveError.what() +
                              "; it is left as it is and nothing is saved in this run");
            state.neverWrite = true;
            savingOff(*path, kStuckNotice);
            return {LoadOutcome::Unreadable, std::nullopt};
        }
        platform::logLine(line + "; starting from a fresh save");
        return {LoadOutcome::Damaged, std::nullopt};
    }
}

std::optional<std::string> saveManager::takeSavingOffNotice() {
    fs::path file;
    try {
        file = saveFilePath();
    } catch (const platform::StorageError&) {
    }
    SaveFileState& state = stateOf(file);
    if (state.notice.empty() || state.noticeGiven) return std::nullopt;
    state.noticeGiven = true;
    return state.notice;
}

}  // namespace quimby
