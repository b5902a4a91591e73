/*
 * Maps a scene name to its ghost file and moves a Path between that file and memory. The byte
 * layout is left to encode and decode; this code adds the folder, the size limit and the atomic
 * write. Storage errors in read and write end as a log line and an empty or false result, so a
 * ghost problem does not stop the game.
 */
#include "progression/ghostFile.h"

#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/storage_error.h"

namespace quimby::ghost {
namespace fs = std::filesystem;

namespace {
constexpr const char* kFolder = "ghosts";
constexpr const char* kExtension = ".ghost";
// Well above the longest run at the highest rate; a bigger file is not ours.
constexpr std::size_t kMaxFileBytes = 4u << 20;

bool plainCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}
}  // namespace

fs::path filePath(std::string_view sceneName) {
    std::string stem(sceneName);
    // Works byte by byte: "Nivel 1-2" becomes "Nivel_1-2", and a letter stored as two bytes
    // becomes two underscores. Separators and dots are replaced too, so the name stays inside the
    // ghosts folder.
    for (char& c : stem)
        if (!plainCharacter(c)) c = '_';
    if (stem.empty()) stem = "_";
    return platform::userDataFolder() / kFolder / (stem + kExtension);
}

std::optional<Path> read(std::string_view sceneName) {
    fs::path file;
    try {
        file = filePath(sceneName);
        std::error_code ec;
        // symlink_status does not follow links, so a link with a missing target counts as present
        // and goes on to the read. Other status errors also go on.
        if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) return std::nullopt;
        Decoded decoded = decode(platform::readFileBytes(file, kMaxFileBytes), sceneName);
        if (!decoded.path)
            platform::logLine("Ghost file " + file.string() + " ignored: " + decoded.problem);
        return std::move(decoded.path);
    } catch (const platform::StorageError& e) {
        // The path is still empty when filePath itself threw, so the scene name is logged instead.
        platform::logLine("Ghost file " + (file.empty() ? std::string(sceneName) : file.string()) +
                          " ignored: " + e.what());
        return std::nullopt;
    }
}

bool write(const Path& path) {
    try {
        const fs::path file = filePath(path.sceneName);
        std::error_code ec;
        // A folder that already exists is not an error here; ec is set only when the folder cannot
        // be made.
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            platform::logLine("Ghost file " + file.string() + " not written: " + ec.message());
            return false;
        }
        const std::vector<std::uint8_t> bytes = encode(path);
        platform::writeFileAtomically(file, bytes);
        return true;
    } catch (const platform::StorageError& e) {
        platform::logLine(std::string("Ghost file not written: ") + e.what());
        return false;
    }
}

}  // namespace quimby::ghost
