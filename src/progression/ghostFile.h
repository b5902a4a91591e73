#pragma once
// A level's ghost file in the data folder: ghosts/<scene name>.ghost, beside the save and
// apart from it, so a damaged ghost never touches the player's progress.
#include <filesystem>
#include <optional>
#include <string_view>

#include "progression/ghostPath.h"

namespace quimby::ghost {

// The file of a scene's ghost. Characters a file name should not hold become '_' (the header
// keeps the real name, so two scenes that meet on one file still tell their ghosts apart).
// Throws StorageError when there is no data folder.
std::filesystem::path filePath(std::string_view sceneName);

// The scene's ghost, or nothing: no file yet (silently), or a file that cannot be read or is
// damaged, foreign or absurd (one log line naming it and why). Never throws.
std::optional<Path> read(std::string_view sceneName);

// Writes the ghost atomically over the scene's file; logs and returns false when it cannot.
bool write(const Path& path);

}  // namespace quimby::ghost
