#pragma once
// The platform log: plain text lines without levels. Every line goes to standard error, or to
// the log file once one is set (windowed runs, so that the terminal stays readable), and is
// kept in memory so that tests can read what the game said.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

void logLine(std::string_view line);

// Lines logged since the last clearLog(), oldest first (at most the last 10,000).
const std::vector<std::string>& loggedLines();
bool logContains(std::string_view text);
void clearLog();

// Quiet mode keeps the lines in memory but does not echo them to standard error (benchmarks,
// noisy tests). It does not change what goes to a log file.
void setLogEcho(bool echo);

// From now on the lines go to `path` instead of standard error, each flushed as it is written.
// The file's previous contents, a run's log, are kept as `path` + ".old" (one run back), so
// logs never pile up. Returns false and sets `error` when the file cannot be made; the log
// then stays where it was.
bool setLogFile(const std::filesystem::path& path, std::string& error);
// Closes the log file; lines go to standard error again.
void closeLogFile();

}  // namespace platform
