/*
 * Turns numeric format codes into text for error messages and accepts any code: one outside a
 * table yields an "unknown" text instead of an out-of-range read. Each function uses the code
 * itself as the index into a static table, so an entry's position is its meaning and the tables
 * must stay in step with the enums in the header. No state is kept between calls.
 */
#include "platform/storage/nrbf_format.h"

namespace platform::nrbf {

using std::to_string;

std::string recordName(std::uint8_t code) {
    static constexpr std::string_view kNames[] = {"SerializedStreamHeader",
                                                  "ClassWithId",
                                                  "SystemClassWithMembers",
                                                  "ClassWithMembers",
                                                  "SystemClassWithMembersAndTypes",
                                                  "ClassWithMembersAndTypes",
                                                  "BinaryObjectString",
                                                  "BinaryArray",
                                                  "MemberPrimitiveTyped",
                                                  "MemberReference",
                                                  "ObjectNull",
                                                  "MessageEnd",
                                                  "BinaryLibrary",
                                                  "ObjectNullMultiple256",
                                                  "ObjectNullMultiple",
                                                  "ArraySinglePrimitive",
                                                  "ArraySingleObject",
                                                  "ArraySingleString"};
    // The table is dense for codes 0 to 17, so 17 gives "record type 17 (ArraySingleString)" while
    // 18 falls through to the last line.
    if (code < std::size(kNames))
        return "record type " + to_string(code) + " (" + std::string(kNames[code]) + ")";
    if (code == 21) return "record type 21 (MethodCall)";
    if (code == 22) return "record type 22 (MethodReturn)";
    return "unknown record type " + to_string(code);
}

std::string primitiveName(std::uint8_t code) {
    static constexpr std::string_view kNames[] = {
        "",       "Boolean", "Byte",   "Char",  "",       "Decimal",  "Double",
        "Int16",  "Int32",   "Int64",  "SByte", "Single", "TimeSpan", "DateTime",
        "UInt16", "UInt32",  "UInt64", "Null",  "String"};
    // Codes without a name take the same route as codes past the end, so a message never shows a
    // blank type; 19 gives "unknown primitive type 19".
    if (code < std::size(kNames) && !kNames[code].empty()) return std::string(kNames[code]);
    return "unknown primitive type " + to_string(code);
}

std::string_view binaryTypeName(BinaryType type) {
    static constexpr std::string_view kNames[] = {"Primitive",   "String",        "Object",
                                                  "SystemClass", "Class",         "ObjectArray",
                                                  "StringArray", "PrimitiveArray"};
    auto code = static_cast<std::size_t>(type);
    // A BinaryType cast from a raw number can hold a value with no enumerator, so the bound is
    // checked here too.
    return code < std::size(kNames) ? kNames[code] : std::string_view("unknown");
}

}  // namespace platform::nrbf
