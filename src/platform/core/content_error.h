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

// Sets one part of a loader's position (the entity, component or field being read) for a
// scope and puts the previous value back when the scope ends, however it ends.
class LocationScope {
  public:
    using Part = std::string ContentLocation::*;
    LocationScope(ContentLocation& where, Part part, std::string value)
        : where_(where), part_(part), saved_(std::move(where.*part)) {
        where.*part = std::move(value);
    }
    // Only keeps the current value, for code below that changes it.
    LocationScope(ContentLocation& where, Part part) : LocationScope(where, part, where.*part) {}
    ~LocationScope() { where_.*part_ = std::move(saved_); }
    LocationScope(const LocationScope&) = delete;
    LocationScope& operator=(const LocationScope&) = delete;

  private:
    ContentLocation& where_;
    Part part_;
    std::string saved_;
};

[[noreturn]] void throwContentError(const ContentLocation& where, const std::string& problem);

}  // namespace platform
