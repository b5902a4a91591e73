#pragma once
// Writes one class record and its arrays as a .NET binary serialisation stream.
#include <cstdint>
#include <vector>

#include "platform/storage/nrbf_object.h"

namespace platform::nrbf {

// The layout follows the .NET formatter: stream header (root id 1, header id -1, version 1.0),
// the library (id 2), the class record (id 1) with its primitives inline and each array as a
// reference, then the arrays in member order (ids from 3). In string arrays an equal string
// already written is referenced instead of repeated, and runs of nulls share one null record.
// Throws StorageError only for a graph the format cannot hold (a name or array over 2^31-1).
std::vector<std::uint8_t> write(const ClassObject& object);

}  // namespace platform::nrbf
