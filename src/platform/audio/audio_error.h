#pragma once
// The error every audio loader throws: it names the file, the line (0 when the problem is
// the file as a whole) and the problem, so a bad sound or tune is fixed at the first try.
#include <stdexcept>
#include <string>

namespace platform {

class AudioError : public std::runtime_error {
  public:
    AudioError(std::string file, int line, std::string problem);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& problem() const { return problem_; }

  private:
    std::string file_;
    int line_;
    std::string problem_;
};

}  // namespace platform
