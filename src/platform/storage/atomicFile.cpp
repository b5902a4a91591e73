/*
 * Replaces and reads whole files, reporting failures as StorageError. A write goes to a hidden
 * temporary beside the target, is flushed and closed, and only then renamed over the target, so a
 * reader finds either the old contents or the new. Staying in one folder matters because rename
 * cannot cross file systems. On failure before the rename succeeds, the temporary is removed and
 * the exception passes on.
 */
#include "platform/storage/atomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/storage/storageError.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const fs::path& path, const std::string& step, int error) {
    throw StorageError("cannot write " + path.string() + ": " + step + ": " + std::strerror(error));
}

fs::path temporaryNameFor(const fs::path& path) {
    // The process id separates running processes and the counter separates writes within one, even
    // from several threads, since the increment is atomic.
    static std::atomic<unsigned> counter{0};
    std::string name = "." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter++);
    return path.parent_path() / name;
}

void writeAll(int fd, std::span<const std::uint8_t> bytes, const fs::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 sets no errno, so EIO stands in; carrying on could loop forever.
        if (n <= 0) fail(path, "write", n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool nameTaken(const fs::path& path) {
    // symlink_status does not follow links, so a dangling link still counts as a taken name.
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

}  // namespace

void writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes,
                         const std::function<void()>& beforeRename) {
    const fs::path temporary = temporaryNameFor(path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) fail(path, "create " + temporary.string(), errno);
    try {
        writeAll(fd, bytes, path);
        // The data must reach the disk before the rename; otherwise a power cut could leave the
        // final name on incomplete contents.
        if (::fsync(fd) != 0) fail(path, "fsync", errno);
        int closed = ::close(fd);
        // Cleared before the result is checked, so the handler below does not close the same
        // number twice.
        fd = -1;
        if (closed != 0) fail(path, "close", errno);
        if (beforeRename) beforeRename();
        if (::rename(temporary.c_str(), path.c_str()) != 0) fail(path, "rename", errno);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    syncFolder(path.parent_path());
}

void writeFileAtomically(const fs::path& path, std::string_view text) {
    writeFileAtomically(path,
                        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::uint8_t> readFileBytes(const fs::path& path, std::size_t maxBytes) {
    std::error_code ec;
    // On POSIX systems a folder can be opened for reading and fail only at the first read, so it
    // is refused here with a clear message.
    if (fs::is_directory(path, ec))
        throw StorageError("cannot read " + path.string() + ": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw StorageError("cannot read " + path.string() + ": " + std::strerror(errno));
    std::vector<std::uint8_t> bytes;
    char buffer[1 << 14];
    // The last chunk is usually short, which makes read fail though gcount still holds bytes. A
    // file of 20000 bytes arrives as 16384, then 3616, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        auto n = static_cast<std::size_t>(in.gcount());
        // The size held never exceeds maxBytes, so the subtraction cannot wrap, whereas adding n
        // to the size first could overflow.
        if (n > maxBytes - bytes.size())
            throw StorageError("cannot read " + path.string() + ": larger than " +
                               std::to_string(maxBytes) + " bytes");
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    if (in.bad()) throw StorageError("cannot read " + path.string() + ": read error");
    return bytes;
}

fs::path moveAside(const fs::path& path, std::string_view suffix) {
    const std::string base = path.string() + std::string(suffix);
    fs::path target = base;
    for (int n = 2; nameTaken(target); ++n) target = base + "." + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec)
        throw StorageError("cannot move " + path.string() + " aside to " + target.string() + ": " +
                           ec.message());
    return target;
}

}  // namespace platform
