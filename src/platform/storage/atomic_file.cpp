/*
 * Replaces, reads and sets aside whole files, with a hook that lets tests make chosen steps fail.
 * A write first clears old leftovers for its path, then fills an exclusively created temporary in
 * the same folder, flushes and closes it, and renames it over the target. Reading checks the file
 * type both before and after opening, then collects chunks up to the caller's limit. The hook, the
 * random generator and the set of cleaned paths are process-wide state, held in function-local
 * statics without a lock.
 */
#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/storage_error.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Enough tries that only a folder where creating fails for another reason gives up.
constexpr int kCreateAttempts = 32;

// A local static is built on first use, so the hook is ready whatever the order of static
// initialisation elsewhere.
FileFault& fileFault() {
    static FileFault fault;
    return fault;
}

// Returns 0 when no hook is set, which callers take as leave to make the real call.
int injected(std::string_view step, const fs::path& file) {
    return fileFault() ? fileFault()(step, file) : 0;
}

[[noreturn]] void fail(const fs::path& path, const std::string& step, int error) {
    throw StorageError("cannot write " + path.string() + ": " + step + ": " + std::strerror(error));
}

// Throws a different type from the size-limit error, so callers can tell bytes that could not be
// had from a file that is too large.
[[noreturn]] void unreadable(const fs::path& path, const std::string& why) {
    throw FileUnreadable("cannot read " + path.string() + ": " + why);
}

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

// Naming and cleanup share this prefix; if they differed, leftovers would no longer be found. For
// save.dat it is ".save.dat.tmp-".
std::string temporaryPrefix(const fs::path& path) {
    return "." + path.filename().string() + ".tmp-";
}

// random_device may be deterministic on some implementations, so the clock and process id are
// mixed in to keep two processes from drawing the same names.
std::uint64_t randomSeed() {
    std::random_device device;
    auto now =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^ now ^
           static_cast<std::uint64_t>(::getpid());
}

fs::path temporaryNameFor(const fs::path& path) {
    static std::mt19937_64 random(randomSeed());
    // Sixteen hex digits, padded with zeros, and the terminator.
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    return path.parent_path() / (temporaryPrefix(path) + suffix);
}

// Files of our own naming left by a write that never reached its rename (a crash, a power
// cut). Only regular files are touched; anything else of that name is not ours.
void removeStaleTemporaries(const fs::path& path) {
    static std::set<fs::path> cleaned;
    // A path is recorded before its folder is listed, so it is tried once per run even if the
    // listing fails. Two spellings of one path count as two.
    if (!cleaned.insert(path).second) return;
    const std::string prefix = temporaryPrefix(path);
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // Names are gathered first and removed afterwards, because whether a directory iterator
    // notices changes made during the walk is unspecified.
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // rfind with start 0 matches only at the beginning, so it works as a starts-with test.
        if (it->path().filename().string().rfind(prefix, 0) != 0) continue;
        std::error_code typeError;
        if (fs::symlink_status(it->path(), typeError).type() == fs::file_type::regular)
            stale.push_back(it->path());
    }
    for (const fs::path& file : stale) {
        std::error_code removeError;
        if (fs::remove(file, removeError))
            logLine("Removed " + file.string() + ", left by an interrupted write");
    }
}

int createTemporary(const fs::path& path, fs::path& temporary) {
    for (int attempt = 1;; ++attempt) {
        temporary = temporaryNameFor(path);
        int fd = -1;
        // An injected error is put into errno to take the same path as a real one; an injected
        // EEXIST therefore also leads to another name.
        if (int error = injected("create", temporary))
            errno = error;
        else
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        // Only a name collision is worth another try. Other errors would recur, so they fail at
        // once, as does a collision on the last attempt.
        if (errno != EEXIST || attempt == kCreateAttempts)
            fail(path, "create " + temporary.string(), errno);
    }
}

void writeAll(int fd, std::span<const std::uint8_t> bytes, const fs::path& path) {
    if (int error = injected("write", path)) fail(path, "write", error);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes written sets no errno, so EIO is reported instead of looping without
        // progress.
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
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Closes its file descriptor on every way out of readFileBytes, including the throws. Copying is
// deleted because two owners would close the same number twice; a negative value from a failed
// open is left alone.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

void writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes,
                         const std::function<void()>& beforeRename) {
    // Must run before the temporary is created: the new file carries the same prefix and would be
    // removed as a leftover.
    removeStaleTemporaries(path);
    fs::path temporary;
    int fd = createTemporary(path, temporary);
    try {
        writeAll(fd, bytes, path);
        // Flushed before the rename, so that the final name cannot come to refer to data still
        // missing from the disk after a power cut.
        if (::fsync(fd) != 0) fail(path, "fsync", errno);
        int closed = ::close(fd);
        // Marks the descriptor as gone even if close failed, since the handler would otherwise
        // close a number that may already belong to another file.
        fd = -1;
        if (closed != 0) fail(path, "close", errno);
        if (beforeRename) beforeRename();
        if (int error = injected("rename", path)) fail(path, "rename", error);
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
    if (int error = injected("open", path)) unreadable(path, std::strerror(error));
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &info) != 0) unreadable(path, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) unreadable(path, kindOf(info.st_mode));
    // Without O_NONBLOCK a FIFO put in its place since the check would hold the game here.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) unreadable(path, std::strerror(errno));
    if (::fstat(fd.get(), &info) != 0) unreadable(path, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) unreadable(path, kindOf(info.st_mode));

    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[1 << 14];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) break;
        // The hook is asked after each read that returned bytes, so an empty file ends above
        // without asking it.
        int error = n < 0 ? errno : injected("read", path);
        if (error != 0) unreadable(path, std::string("read error: ") + std::strerror(error));
        auto count = static_cast<std::size_t>(n);
        // Compares with the room left, which cannot wrap because the size never passes maxBytes.
        // With a limit of 16384, a file of exactly that size passes, and one more byte leaves 1 >
        // 0 and throws.
        if (count > maxBytes - bytes.size())
            throw StorageError("cannot read " + path.string() + ": larger than " +
                               std::to_string(maxBytes) + " bytes");
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    return bytes;
}

fs::path moveAside(const fs::path& path, std::string_view suffix) {
    const std::string base = path.string() + std::string(suffix);
    fs::path target = base;
    for (int n = 2; nameTaken(target); ++n) target = base + "." + std::to_string(n);
    std::error_code ec;
    // The injected errno becomes an error_code in the generic category, so it reaches the same
    // throw and message as a failed rename.
    if (int error = injected("rename", path))
        ec = std::error_code(error, std::generic_category());
    else
        fs::rename(path, target, ec);
    if (ec)
        throw StorageError("cannot move " + path.string() + " aside to " + target.string() + ": " +
                           ec.message());
    return target;
}

void setFileFaultForTesting(FileFault fault) {
    fileFault() = std::move(fault);
}

}  // namespace platform
