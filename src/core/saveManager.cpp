#include "core/saveManager.h"

#include <string>

#include "platform/core/log.h"
#include "platform/storage/atomicFile.h"
#include "platform/storage/dataFolder.h"
#include "platform/storage/storageError.h"

namespace quimby {
namespace fs = std::filesystem;

namespace {
// Far beyond any real save (a few hundred bytes); a bigger file is not ours.
constexpr std::size_t kMaxSaveBytes = 16u << 20;
}  // namespace

fs::path saveManager::saveFilePath() {
    return platform::userDataFolder() / "player.save";
}

bool saveManager::SavePlayerData(const playerData& data) {
    try {
        platform::writeFileAtomically(saveFilePath(), encodePlayerData(data));
        return true;
    } catch (const platform::StorageError& e) {
        platform::logLine(std::string("Save file not written: ") + e.what());
        return false;
    }
}

std::optional<playerData> saveManager::LoadPlayerData() {
    fs::path path;
    try {
        path = saveFilePath();
    } catch (const platform::StorageError& e) {
        platform::logLine(std::string("Save file not loaded: ") + e.what());
        return std::nullopt;
    }
    std::error_code ec;
    if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) return std::nullopt;
    try {
        return decodePlayerData(platform::readFileBytes(path, kMaxSaveBytes));
    } catch (const platform::StorageError& e) {
        std::string line = "Save file " + path.string() + " is damaged (" + e.what() + ")";
        try {
            line += "; moved aside to " + platform::moveAside(path).string();
        } catch (const platform::StorageError& moveError) {
            line += std::string("; ") + moveError.what();
        }
        platform::logLine(line + "; starting from a fresh save");
        return std::nullopt;
    }
}

}  // namespace quimby
