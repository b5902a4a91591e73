#pragma once
// Reads a .NET binary serialisation stream whose root is one class record with primitive
// members (Int32, Single, Boolean) and single-dimension arrays (of those primitives or of
// strings). Any object-id numbering and record order the format allows is accepted,
// forward references included.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/storage/nrbf_object.h"
#include "platform/storage/storage_error.h"

namespace platform::nrbf {

// What went wrong and at which byte of the stream; what() reads "byte N: problem".
class FormatError : public StorageError {
  public:
    FormatError(std::size_t offset, const std::string& problem);
    std::size_t offset() const { return offset_; }
    const std::string& problem() const { return problem_; }

  private:
    std::size_t offset_;
    std::string problem_;
};

// Hostile streams can declare huge arrays that cost a few bytes each (runs of nulls, repeated
// references); these caps bound what one stream may make the reader allocate.
inline constexpr std::size_t kMaxArrayEntries = std::size_t{1} << 20;  // over all arrays
inline constexpr std::size_t kMaxTextBytes = std::size_t{64} << 20;    // over all strings

// Throws FormatError for a truncated, malformed or unsupported stream.
ClassObject read(std::span<const std::uint8_t> bytes);

}  // namespace platform::nrbf
