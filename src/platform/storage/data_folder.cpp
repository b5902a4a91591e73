/*
 * Picks the per-user data folder and makes sure it exists. An explicit choice wins over the
 * environment, which is read again on each call without one, so a later change to either takes
 * effect at the next call.
 */
#include "platform/storage/data_folder.h"

#include <cstdlib>
#include <string>

#include "platform/storage/storage_error.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

fs::path& chosenFolder() {
    static fs::path folder;
    return folder;
}

// Relative values of the XDG variables are to be ignored, as the base-directory rules say.
fs::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An unset and an empty variable both give an empty path, which the caller takes as a cue to
    // try the next source.
    if (value == nullptr || *value == '\0') return {};
    fs::path p = value;
    return p.is_absolute() ? p : fs::path{};
}

fs::path defaultFolder() {
    if (fs::path xdg = absoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty())
        return xdg / "quimby";
    if (fs::path home = absoluteFromEnvironment("HOME"); !home.empty())
        return home / ".local" / "share" / "quimby";
    throw StorageError("no data folder: neither XDG_DATA_HOME nor HOME is set to an absolute path");
}

}  // namespace

fs::path userDataFolder() {
    fs::path folder = chosenFolder().empty() ? defaultFolder() : chosenFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // When ec is clear but the path is no folder, the message falls back to the fixed text.
    if (ec || !fs::is_directory(folder, ec))
        throw StorageError("cannot create the data folder " + folder.string() + ": " +
                           (ec ? ec.message() : std::string("a file of that name is in the way")));
    return folder;
}

void setUserDataFolder(const fs::path& folder) {
    chosenFolder() = folder;
}

}  // namespace platform
