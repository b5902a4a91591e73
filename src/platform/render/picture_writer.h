#pragma once
// Writing kept pictures (picture_cache.h) to disk: each file whole under a temporary name,
// then renamed into place, so that another run never reads half a file; a folder kept to its
// budget, the files read or written longest ago going first; and a thread of the module's own
// that does both off the game's thread. Nothing here logs (the log is the game thread's): a
// file that could not be written is simply made again next time.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

// Every size a sprite is drawn at is a picture of its own (a window resized by hand makes
// hundreds): past this many bytes a folder is trimmed to three quarters of it.
inline constexpr std::uintmax_t kPictureFolderBudget = std::uintmax_t{128} << 20;

// Writes `bytes` as `file` in `folder` (made if need be) now; false when it could not.
bool writePictureFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                      const std::string& bytes);
// Removes the `.picture` files of the folder used longest ago while it holds more than its
// budget, until three quarters of the budget is left.
void trimPictureFolder(const std::filesystem::path& folder);

// The same on the writer thread, in the order given; the folder is trimmed once a run of
// writes is done.
void writePictureFileSoon(std::filesystem::path folder, std::filesystem::path file,
                          std::string bytes);
// Whether `file` is given to writePictureFileSoon and not written yet: what is on disk under
// that name is the old file, which this process has already found wanting or replaced.
bool pictureFileWritePending(const std::filesystem::path& file);
// Blocks until everything given to writePictureFileSoon is written (or failed to be).
void waitForPictureFileWrites();

void setPictureFolderBudget(std::uintmax_t bytes);  // tests
std::size_t pictureFilesWritten();                  // in this process
}  // namespace platform
