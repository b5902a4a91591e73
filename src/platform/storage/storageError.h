#pragma once
// The one error type of the storage services: the message names the file or the byte offset
// and says what was wrong, so callers can log it as it is.
#include <stdexcept>
#include <string>

namespace platform {

class StorageError : public std::runtime_error {
  public:
    explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
