#pragma once
// Writes and reads the save file "player.save" in the user data folder.
#include <filesystem>
#include <optional>
#include <string>

#include "core/playerData.h"

namespace quimby {

class saveManager {
  public:
    enum class LoadOutcome {
        Missing,     // no file: the caller writes the first one
        Loaded,      // the record is in `record`
        Damaged,     // read but not a save: moved aside, the caller writes a fresh one
        Unreadable,  // left where it is and never written in this run (or no data folder)
    };
    struct LoadResult {
        LoadOutcome outcome = LoadOutcome::Missing;
        std::optional<playerData> record;
    };

    // Replaces the file as a whole (new file, then rename), so a failed write keeps the old
    // save. False, with a log line, when the file could not be written or must not be (see
    // ReadPlayerData).
    static bool SavePlayerData(const playerData& data);

    // The record, or nothing when there is none to be had (ReadPlayerData says why).
    static std::optional<playerData> LoadPlayerData();

    // A file that was read and does not parse is damaged: it is moved aside to
    // "player.save.damaged" (kept for the player, never deleted), logged with "starting from
    // a fresh save", which the caller then writes. A file whose bytes cannot be had (no
    // permission, an I/O error, a folder or a special file under the name), or a damaged one
    // that cannot be moved aside, is logged and left where it is, and from then on this run
    // never writes it: SavePlayerData refuses, so the player's file survives whatever it holds.
    static LoadResult ReadPlayerData();

    // The first time in a run that saving fails or is turned off: a short sentence for the
    // player ("Your save file cannot be read; ..."); nothing on every later call.
    static std::optional<std::string> takeSavingOffNotice();

    // Throws platform::StorageError when the data folder cannot be had.
    static std::filesystem::path saveFilePath();
};

}  // namespace quimby
