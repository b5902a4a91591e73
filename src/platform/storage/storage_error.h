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

// The file is there but its bytes could not be had: no permission, an I/O error, a folder or
// a special file (a FIFO, a device) under the name. Unlike a file that was read and does not
// parse, it says nothing about the file's contents, so callers leave it where it is.
class FileUnreadable : public StorageError {
  public:
    using StorageError::StorageError;
};

}  // namespace platform
