#pragma once
// The one error kind that content loading throws. Its message names the file, the entity,
// the component field and the problem, in that order, so a content author can fix it at once.
#include <stdexcept>
#include <string>

namespace platform {

class ContentError : public std::runtime_error {
  public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

// Where in the content a problem sits; each part is optional.
struct ContentLocation {
    std::string file;
    std::string entity;
    std::string component;
    std::string field;

    std::string describe(const std::string& problem) const;
};

[[noreturn]] void throwContentError(const ContentLocation& where, const std::string& problem);

}  // namespace platform
