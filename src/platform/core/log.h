#pragma once
// The platform log: plain text lines without levels. Every line goes to standard error and
// is kept in memory so that tests can read what the game said.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

void logLine(std::string_view line);

// Lines logged since the last clearLog(), oldest first (at most the last 10,000).
const std::vector<std::string>& loggedLines();
bool logContains(std::string_view text);
void clearLog();

// Quiet mode keeps the lines in memory but does not echo them (benchmarks, noisy tests).
void setLogEcho(bool echo);

}  // namespace platform
