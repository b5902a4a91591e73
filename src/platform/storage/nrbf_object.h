#pragma once
// An object graph in the .NET binary serialisation format, reduced to what a single class
// record with primitive members and single-dimension arrays needs. The reader and the writer
// both speak in terms of this model; arrays are plain values here, the object ids and
// references of the stream are the codec's business.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::nrbf {

using BoolArray = std::vector<bool>;
using Int32Array = std::vector<std::int32_t>;
using SingleArray = std::vector<float>;
// A missing entry is a null record in the stream, which is not the same as an empty string.
using StringArray = std::vector<std::optional<std::string>>;

// The variant index is the member's declared type, so keep the order in step with typeName().
using Value =
    std::variant<std::int32_t, float, bool, BoolArray, Int32Array, SingleArray, StringArray>;

struct Member {
    std::string name;
    Value value;
    // Only arrays can be null; the value then holds an empty array of the declared type.
    bool null = false;

    bool operator==(const Member&) const = default;
};

struct ClassObject {
    std::string className;
    std::string libraryName;
    std::vector<Member> members;

    const Member* find(std::string_view name) const;
    bool operator==(const ClassObject&) const = default;
};

// "Int32", "Single", "Boolean", "Boolean[]", "Int32[]", "Single[]" or "String[]".
std::string_view typeName(const Value& value);

}  // namespace platform::nrbf
