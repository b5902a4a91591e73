/*
 * Keeps the log in one shared state: the recent lines in memory, the echo switch and the open
 * file, if there is one. A line goes to the file or else to standard error when echo is on, and is
 * kept in memory in either case.
 */
#include "platform/core/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

constexpr std::size_t kMaxKeptLines = 10000;

struct LogState {
    std::vector<std::string> lines;
    bool echo = true;
    std::FILE* file = nullptr;
};

LogState& state() {
    // Made on first use, so logging works even during static initialisation.
    static LogState s;
    return s;
}

void writeLine(std::FILE* to, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), to);
    std::fputc('\n', to);
}

}  // namespace

void logLine(std::string_view line) {
    LogState& s = state();
    if (s.file) {
        writeLine(s.file, line);
        std::fflush(s.file);  // a crash or a kill still leaves the lines before it
    } else if (s.echo) {
        writeLine(stderr, line);
    }
    // At 10,000 lines the oldest 5,000 go at once, so the costly shift of the rest happens once
    // per 5,000 lines instead of on each one.
    if (s.lines.size() >= kMaxKeptLines)
        s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKeptLines / 2);
    s.lines.emplace_back(line);
}

const std::vector<std::string>& loggedLines() {
    return state().lines;
}

bool logContains(std::string_view text) {
    for (const std::string& l : state().lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void clearLog() {
    state().lines.clear();
}

void setLogEcho(bool echo) {
    state().echo = echo;
}

bool setLogFile(const std::filesystem::path& path, std::string& error) {
    // Closed before the rename below, since `path` may be the file in use.
    closeLogFile();
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        std::filesystem::path old = path;
        old += ".old";
        std::filesystem::rename(path, old, ec);  // if it fails, the new run's log replaces it
    }
    std::FILE* file = std::fopen(path.string().c_str(), "w");
    if (!file) {
        error = "cannot write the log file '" + path.string() + "': " + std::strerror(errno);
        return false;
    }
    state().file = file;
    return true;
}

void closeLogFile() {
    LogState& s = state();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

}  // namespace platform
