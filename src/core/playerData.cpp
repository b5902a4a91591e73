/*
 * Converts a playerData to a class record and back, with a byte encoding on either side. One
 * table, built from the field list, drives both directions: saving walks it in order, and loading
 * looks each member up in it by name. Loading is strict, so a record passes only if it holds each
 * field exactly once with the expected type.
 */
#include "core/playerData.h"

#include <string_view>
#include <variant>

#include "platform/storage/nrbf_reader.h"
#include "platform/storage/nrbf_writer.h"
#include "platform/storage/storage_error.h"

namespace quimby {
namespace {

namespace nrbf = platform::nrbf;

constexpr const char* kClassName = "playerData";
constexpr const char* kLibraryName =
    "quimby, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The field types are exactly the codec's value types, so each field maps onto a Value as it is.
using FieldPointer =
    std::variant<std::int32_t playerData::*, float playerData::*, bool playerData::*,
                 std::vector<bool> playerData::*, std::vector<float> playerData::*,
                 std::vector<std::optional<std::string>> playerData::*>;

struct Field {
    std::string_view name;
    FieldPointer pointer;
};

const Field kFields[] = {
#define QUIMBY_RECORD_MEMBER(type, name, initial, kind) {#name, &playerData::name},
    QUIMBY_PLAYER_DATA_FIELDS(QUIMBY_RECORD_MEMBER)
#undef QUIMBY_RECORD_MEMBER
};

// Visiting the member pointer picks the field's static type, which in turn picks the alternative
// the Value holds.
nrbf::Value valueOf(const playerData& data, const Field& field) {
    return std::visit([&](auto pointer) { return nrbf::Value(data.*pointer); }, field.pointer);
}

[[noreturn]] void wrongShape(const std::string& problem) {
    throw platform::StorageError("not a save record: " + problem);
}

}  // namespace

nrbf::ClassObject toSaveRecord(const playerData& data) {
    nrbf::ClassObject record{kClassName, kLibraryName, {}};
    for (const Field& f : kFields)
        record.members.push_back({std::string(f.name), valueOf(data, f)});
    return record;
}

playerData fromSaveRecord(const nrbf::ClassObject& record) {
    static const playerData blank;
    playerData data;
    // Runs parallel to kFields, so a repeated member is refused instead of silently overwriting
    // the first.
    std::vector<bool> seen(std::size(kFields), false);
    for (const nrbf::Member& m : record.members) {
        std::size_t i = 0;
        while (i < std::size(kFields) && kFields[i].name != m.name) ++i;
        if (i == std::size(kFields))
            wrongShape("member '" + m.name + "' is not a field of the save");
        if (seen[i]) wrongShape("member '" + m.name + "' appears twice");
        seen[i] = true;
        // Only the type of the blank record's value matters here. An int32 stored under "volumen"
        // is refused, not converted to float.
        nrbf::Value expected = valueOf(blank, kFields[i]);
        if (m.value.index() != expected.index())
            wrongShape("member '" + m.name + "' is " + std::string(nrbf::typeName(m.value)) +
                       ", the save stores " + std::string(nrbf::typeName(expected)));
        if (m.null) wrongShape("member '" + m.name + "' is null");
        std::visit(
            [&](auto pointer) {
                using T = std::remove_reference_t<decltype(data.*pointer)>;
                // std::get cannot throw here, because the index comparison above has already
                // matched the alternative.
                data.*pointer = std::get<T>(m.value);
            },
            kFields[i].pointer);
    }
    // The loop over members cannot notice an absent one. An empty record gets this far and fails
    // on the first field, "watermelon".
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (!seen[i]) wrongShape("field '" + std::string(kFields[i].name) + "' is missing");
    return data;
}

std::vector<std::uint8_t> encodePlayerData(const playerData& data) {
    return nrbf::write(toSaveRecord(data));
}

playerData decodePlayerData(std::span<const std::uint8_t> bytes) {
    return fromSaveRecord(nrbf::read(bytes));
}

}  // namespace quimby
