#include "platform/render/picture_cache.h"

#include <unistd.h>

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

std::atomic<std::size_t> readCount{0}, ignoredCount{0}, writtenCount{0};
// Set once the writer is gone at exit: a cache destroyed later still finds its files written.
std::atomic<bool> writerGone{false};
// Every size a sprite is drawn at is a picture of its own (a window resized by hand makes
// hundreds): past this many bytes the pictures used longest ago go.
std::atomic<std::uintmax_t> folderBudget{std::uintmax_t{128} << 20};

fs::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    fs::path p(value);
    return p.is_absolute() ? p : fs::path();
}

void ignore(const fs::path& file, const std::string& why) {
    ignoredCount.fetch_add(1, std::memory_order_relaxed);
    logLine("ignoring the kept picture " + file.string() + ": " + why + "; making it again");
}

// The file's bytes under a name of its own, then renamed into place.
bool writeWhole(const fs::path& folder, const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return false;
    // Runs at once (tests in parallel, two windows) each write a name of their own.
    std::random_device seed;
    fs::path temporary = folder / ("." + file.filename().string() + ".tmp-" +
                                   std::to_string(::getpid()) + "-" + std::to_string(seed()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {  // a full disk, a folder that takes no files
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    writtenCount.fetch_add(1, std::memory_order_relaxed);
    return true;
}

// Removes the files of the folder used longest ago (a read or a write renews a file's time)
// until what is left takes at most three quarters of the budget, when it takes more.
void trimFolder(const fs::path& folder) {
    struct Kept {
        fs::file_time_type time;
        std::uintmax_t size;
        fs::path path;
    };
    std::vector<Kept> files;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::error_code entry;
        if (e.path().extension() != ".picture" || !e.is_regular_file(entry)) continue;
        std::uintmax_t size = e.file_size(entry);
        fs::file_time_type time = e.last_write_time(entry);
        if (entry) continue;
        files.push_back({time, size, e.path()});
        total += size;
    }
    std::uintmax_t budget = folderBudget.load();
    if (total <= budget) return;
    std::sort(files.begin(), files.end(),
              [](const Kept& a, const Kept& b) { return a.time < b.time; });
    for (const Kept& f : files) {
        if (total <= budget / 4 * 3) break;
        if (fs::remove(f.path, ec)) total -= f.size;
    }
}

// Writes files in the order given, off the game's thread: a first start rasterizes its
// pictures without also waiting for the disk. Nothing here logs (the log is the game
// thread's); a file that could not be written is simply made again next time.
class PictureWriter {
  public:
    static PictureWriter& instance() {
        static PictureWriter writer;
        return writer;
    }
    ~PictureWriter() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
        writerGone = true;
    }
    void add(fs::path folder, fs::path file, std::string bytes) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back({std::move(folder), std::move(file), std::move(bytes)});
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        }
        wake_.notify_all();
    }
    void waitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
    }

  private:
    struct Job {
        fs::path folder, file;
        std::string bytes;
    };
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and everything written
            Job job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            bool written = writeWhole(job.folder, job.file, job.bytes);
            lock.lock();
            if (written) trimmed_ = false;
            if (queue_.empty() && !trimmed_) {
                // Once a run of writes is done: the folder is looked over once, not per file.
                trimmed_ = true;
                lock.unlock();
                trimFolder(job.folder);
                lock.lock();
            }
            busy_ = false;
            if (queue_.empty()) idle_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    bool trimmed_ = true;
    std::thread thread_;
};

bool matches(const PictureKey& key, const SDL_Surface& picture) {
    return picture.w == key.width && picture.h == key.height && picture.format &&
           picture.format->format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

fs::path pictureCacheFolder() {
    if (fs::path xdg = absoluteFromEnvironment("XDG_CACHE_HOME"); !xdg.empty())
        return xdg / "quimby" / "pictures";
    if (fs::path home = absoluteFromEnvironment("HOME"); !home.empty())
        return home / ".cache" / "quimby" / "pictures";
    return {};
}

PictureKey pictureKey(std::string_view document, int width, int height) {
    // Another SDL_image may smooth edges otherwise: its pictures are other pictures.
    const SDL_version* image = IMG_Linked_Version();
    Sha256 hash;
    hash.add("quimby picture\n");
    hash.addNumber(kPictureRasterVersion);
    hash.addNumber(image ? (image->major << 16 | image->minor << 8 | image->patch) : 0);
    hash.addNumber(static_cast<std::uint64_t>(width));
    hash.addNumber(static_cast<std::uint64_t>(height));
    hash.addNumber(document.size());
    hash.add(document);
    return {hash.digest(), width, height};
}

fs::path pictureCacheFile(const fs::path& folder, const PictureKey& key) {
    if (folder.empty()) return {};
    return folder / (toHex(key.digest) + ".picture");
}

SDL_Surface* readCachedPicture(const fs::path& folder, const PictureKey& key) {
    fs::path file = pictureCacheFile(folder, key);
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;  // not made yet
    std::error_code ec;
    std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return nullptr;
    char head[kPictureHeaderSize];
    in.read(head, sizeof head);
    std::string problem = pictureHeaderProblem(
        std::string_view(head, static_cast<std::size_t>(in.gcount())), size, key);
    if (!problem.empty()) {
        ignore(file, problem);
        return nullptr;
    }
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) return nullptr;
    std::size_t row = static_cast<std::size_t>(key.width) * 4;
    std::size_t bytes = row * static_cast<std::size_t>(key.height);
    bool whole = static_cast<std::size_t>(picture->pitch) == row;
    // Nearly always one read straight into the surface; else row by row from a copy.
    std::string copy;
    char* into = static_cast<char*>(picture->pixels);
    if (!whole) {
        copy.resize(bytes);
        into = copy.data();
    }
    in.read(into, static_cast<std::streamsize>(bytes));
    if (static_cast<std::size_t>(in.gcount()) != bytes) {
        problem = "it is cut short";
    } else {
        problem = picturePixelsProblem(std::string_view(head, sizeof head), into, bytes);
    }
    if (!problem.empty()) {
        SDL_FreeSurface(picture);
        ignore(file, problem);
        return nullptr;
    }
    if (!whole)
        for (int y = 0; y < key.height; ++y)
            std::memcpy(static_cast<char*>(picture->pixels) + y * picture->pitch,
                        copy.data() + static_cast<std::size_t>(y) * row, row);
    // Used again: among the last to go when the folder is trimmed.
    fs::last_write_time(file, fs::file_time_type::clock::now(), ec);
    readCount.fetch_add(1, std::memory_order_relaxed);
    return picture;
}

bool writeCachedPicture(const fs::path& folder, const PictureKey& key, const SDL_Surface& picture) {
    fs::path file = pictureCacheFile(folder, key);
    if (file.empty() || !matches(key, picture)) return false;
    std::string bytes =
        encodePictureFile(key, picture.pixels, static_cast<std::size_t>(picture.pitch));
    if (bytes.empty() || !writeWhole(folder, file, bytes)) return false;
    trimFolder(folder);
    return true;
}

void writeCachedPictureSoon(const fs::path& folder, const PictureKey& key,
                            const SDL_Surface& picture) {
    fs::path file = pictureCacheFile(folder, key);
    if (file.empty() || !matches(key, picture)) return;
    std::string bytes =
        encodePictureFile(key, picture.pixels, static_cast<std::size_t>(picture.pitch));
    if (bytes.empty()) return;
    if (writerGone) {
        if (writeWhole(folder, file, bytes)) trimFolder(folder);
    } else {
        PictureWriter::instance().add(folder, std::move(file), std::move(bytes));
    }
}

void waitForCachedPictureWrites() {
    if (!writerGone) PictureWriter::instance().waitIdle();
}

void setPictureCacheBudget(std::uintmax_t bytes) {
    folderBudget = bytes;
}

PictureCacheCounts pictureCacheCounts() {
    return {readCount.load(), ignoredCount.load(), writtenCount.load()};
}

}  // namespace platform
