#pragma once
// Whole-file reads and writes for the small files the game keeps in its data folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// Replaces `path` with `bytes`: writes a new file in the same folder, flushes it to disk and
// renames it over the old one, so a failed or interrupted write leaves the previous file
// whole. Throws StorageError naming the file and the failed step. `beforeRename` runs once
// the new file is complete (tests use it to interrupt the write); if it throws, the new file
// is removed and the exception passes on.
void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         const std::function<void()>& beforeRename = {});
void writeFileAtomically(const std::filesystem::path& path, std::string_view text);

// The whole file; throws StorageError naming the file when it cannot be read or holds more
// than maxBytes (so a stray huge file is refused instead of swallowed).
std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

// "<name>.damaged", or "<name>.damaged.2", ".3", ... when taken: a file that could not be read
// is renamed, never deleted, so the player's data can still be looked at. Returns the new
// path; throws StorageError when the rename fails.
std::filesystem::path moveAside(const std::filesystem::path& path,
                                std::string_view suffix = ".damaged");

}  // namespace platform
