#pragma once
// Numeric codes of the .NET binary serialisation format that the codec uses.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Only the primitive types the codec reads and writes; others are reported as unsupported.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Int32 = 8,
    Single = 11,
};

// Names for messages: "record type 7 (BinaryArray)", "Double", "StringArray".
std::string recordName(std::uint8_t code);
std::string primitiveName(std::uint8_t code);
std::string_view binaryTypeName(BinaryType type);

}  // namespace platform::nrbf
