#pragma once
// The per-user folder that holds the save file and the preferences.
#include <filesystem>

namespace platform {

// The folder set by setUserDataFolder (the --data-dir option), else $XDG_DATA_HOME/quimby,
// else ~/.local/share/quimby. Created when missing. Throws StorageError when it cannot be
// created or no home folder is known.
std::filesystem::path userDataFolder();

// Process-wide choice of the data folder; an empty path goes back to the default.
void setUserDataFolder(const std::filesystem::path& folder);

}  // namespace platform
