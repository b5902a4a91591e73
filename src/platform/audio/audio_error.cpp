/*
 * Builds the full message for what() while keeping file, line and problem apart, so that a caller
 * can report the problem under another name.
 */
#include "platform/audio/audio_error.h"

namespace platform {
namespace {

std::string describe(const std::string& file, int line, const std::string& problem) {
    if (line > 0) return file + ":" + std::to_string(line) + ": " + problem;
    return file + ": " + problem;
}

}  // namespace

// The base class is initialized first, so describe() reads the strings before they are moved into
// the fields.
AudioError::AudioError(std::string file, int line, std::string problem)
    : std::runtime_error(describe(file, line, problem)),
      file_(std::move(file)),
      line_(line),
      problem_(std::move(problem)) {}

}  // namespace platform
