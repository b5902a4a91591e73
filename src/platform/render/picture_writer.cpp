/*
 * Writes picture files under a temporary name, trims their folder, and runs both on a background
 * thread when asked. writePictureFileSoon queues a job on the single PictureWriter, whose run()
 * takes jobs from the front and trims once the queue runs dry. One mutex guards the queue and the
 * flags, and is released during disk work so that callers can go on queueing. At exit the
 * destructor drains the queue and sets writerGone, after which files are written on the calling
 * thread.
 */
#include "platform/render/picture_writer.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

std::atomic<std::size_t> writtenCount{0};
// Set once the writer is gone at exit: a cache destroyed later still finds its files written.
std::atomic<bool> writerGone{false};
std::atomic<std::uintmax_t> folderBudget{kPictureFolderBudget};

}  // namespace

bool writePictureFile(const fs::path& folder, const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return false;
    // Runs at once (tests in parallel, two windows) each write a name of their own.
    std::random_device seed;
    // The name lies in the same folder so that the rename stays within one file system. It ends in
    // .tmp- and numbers, so trimPictureFolder does not take it for a kept picture.
    fs::path temporary = folder / ("." + file.filename().string() + ".tmp-" +
                                   std::to_string(::getpid()) + "-" + std::to_string(seed()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test because buffered bytes may reach the disk only now, and a failure
        // would otherwise go unseen.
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

// A read or a write renews a file's time.
void trimPictureFolder(const fs::path& folder) {
    struct Kept {
        fs::file_time_type time;
        std::uintmax_t size;
        fs::path path;
    };
    std::vector<Kept> files;
    std::uintmax_t total = 0;
    std::error_code ec;
    // A folder that cannot be opened gives an empty loop, so nothing is removed.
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
        // Stopping well below the budget leaves room for more writes before the next trim: with
        // 128 MB, removal starts above 128 and ends at 96 or less. Dividing first keeps a huge
        // budget from overflowing.
        if (total <= budget / 4 * 3) break;
        // A file that could not be removed still counts towards the total, so the loop moves on to
        // the next oldest.
        if (fs::remove(f.path, ec)) total -= f.size;
    }
}

namespace {

// Writes files in the order given, off the game's thread: a first start rasterizes its
// pictures without also waiting for the disk.
class PictureWriter {
  public:
    static PictureWriter& instance() {
        static PictureWriter writer;
        return writer;
    }
    // Lets run() finish what is queued before joining. The thread may never have started, as
    // pending() alone creates the instance, hence the joinable() test.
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
            // Started with the first job. run() begins by taking mutex_, so it waits until this
            // lock is released.
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        }
        wake_.notify_all();
    }
    void waitIdle() {
        std::unique_lock lock(mutex_);
        // busy_ stays set through the trim as well, so a waiter returns only after the folder has
        // been trimmed.
        idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
    }
    bool pending(const fs::path& file) {
        std::lock_guard lock(mutex_);
        // The job being written has already left the queue, so writing_ has to be checked too.
        if (busy_ && writing_ == file) return true;
        for (const Job& job : queue_)
            if (job.file == file) return true;
        return false;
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
            // Testing the queue and not stopping_ is what gets the remaining jobs written at exit.
            if (queue_.empty()) return;  // stopping, and everything written
            Job job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            writing_ = job.file;
            lock.unlock();
            bool written = writePictureFile(job.folder, job.file, job.bytes);
            lock.lock();
            writing_.clear();
            // A failed write leaves trimmed_ as it was, so a run in which nothing was written
            // causes no trim.
            if (written) trimmed_ = false;
            if (queue_.empty() && !trimmed_) {
                // Once a run of writes is done: the folder is looked over once, not per file.
                trimmed_ = true;
                lock.unlock();
                trimPictureFolder(job.folder);
                lock.lock();
            }
            busy_ = false;
            // Jobs may have been added during the trim; then the loop goes on and waiters sleep
            // until those are done.
            if (queue_.empty()) idle_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    fs::path writing_;  // the file being written now
    bool busy_ = false;
    bool stopping_ = false;
    bool trimmed_ = true;
    std::thread thread_;
};

}  // namespace

void writePictureFileSoon(fs::path folder, fs::path file, std::string bytes) {
    // The static writer is already destroyed here, so using its mutex or queue would be undefined;
    // the work is done in place.
    if (writerGone) {
        if (writePictureFile(folder, file, bytes)) trimPictureFolder(folder);
        return;
    }
    PictureWriter::instance().add(std::move(folder), std::move(file), std::move(bytes));
}

bool pictureFileWritePending(const fs::path& file) {
    return !writerGone && PictureWriter::instance().pending(file);
}

void waitForPictureFileWrites() {
    if (!writerGone) PictureWriter::instance().waitIdle();
}

void setPictureFolderBudget(std::uintmax_t bytes) {
    folderBudget = bytes;
}

std::size_t pictureFilesWritten() {
    return writtenCount.load();
}

}  // namespace platform
