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
//
// The new file is ".<name>.tmp-" and a random suffix, created exclusively (another suffix is
// tried when the name is taken), so a file left by a crash, even from a process of the same
// id, never blocks a write. Such leftovers of `path` are removed before its first write in
// a run.
void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         const std::function<void()>& beforeRename = {});
void writeFileAtomically(const std::filesystem::path& path, std::string_view text);

// The whole file; throws StorageError naming the file when it holds more than maxBytes (so
// a stray huge file is refused instead of swallowed), and FileUnreadable when its bytes
// cannot be had at all (no permission, an I/O error, a folder). Only a regular file is
// opened: a FIFO or a device under the name would block or never end, so it is refused
// before opening, and opened without blocking and checked again in case one is swapped in.
std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

// "<name>.damaged", or "<name>.damaged.2", ".3", ... when taken: a file that could not be
// parsed is renamed, never deleted, so the player's data can still be looked at. Returns the
// new path; throws StorageError when the rename fails.
std::filesystem::path moveAside(const std::filesystem::path& path,
                                std::string_view suffix = ".damaged");

// Test seam. Asked before each system call of the functions above with the step ("open" and
// "read" when reading, "create", "write" and "rename" when writing, "rename" when moving
// aside) and the file; an errno value other than 0 makes that call fail with it. Tests run
// as root on a healthy disk, where permissions and a full disk cannot be had otherwise.
// An empty function (the default) injects nothing.
using FileFault = std::function<int(std::string_view step, const std::filesystem::path& file)>;
void setFileFaultForTesting(FileFault fault);

}  // namespace platform
