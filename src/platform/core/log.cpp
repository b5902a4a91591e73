#include "platform/core/log.h"

#include <cstdio>

namespace platform {
namespace {

constexpr std::size_t kMaxKeptLines = 10000;

struct LogState {
    std::vector<std::string> lines;
    bool echo = true;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void logLine(std::string_view line) {
    LogState& s = state();
    if (s.echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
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

}  // namespace platform
