#pragma once
// Writes and reads the save file "player.save" in the user data folder.
#include <filesystem>
#include <optional>

#include "core/playerData.h"

namespace quimby {

class saveManager {
  public:
    // Replaces the file as a whole (new file, then rename), so a failed write keeps the old
    // save. False, with a log line, when the file could not be written.
    static bool SavePlayerData(const playerData& data);

    // Nothing when there is no save file. A file that cannot be read is moved aside to
    // "player.save.damaged" (kept for the player, never deleted), logged, and treated as
    // missing so that the caller writes a fresh one.
    static std::optional<playerData> LoadPlayerData();

    // Throws platform::StorageError when the data folder cannot be had.
    static std::filesystem::path saveFilePath();
};

}  // namespace quimby
