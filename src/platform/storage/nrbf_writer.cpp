/*
 * Serialises a ClassObject into a byte vector: header, library record, class record, the non-null
 * arrays in member order and the end record. GraphWriter chooses the records and hands out object
 * ids, while ByteWriter turns numbers and strings into bytes. The class record refers to arrays by
 * ids given out before those arrays are written, so both passes over the members must skip the
 * same ones.
 */
#include "platform/storage/nrbf_writer.h"

#include <bit>
#include <limits>
#include <map>
#include <string>

#include "platform/storage/nrbf_format.h"
#include "platform/storage/storage_error.h"

namespace platform::nrbf {
namespace {

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kFirstArrayId = 3;

// Lengths are stored as signed 32-bit numbers, so a larger size is refused instead of wrapping to
// a negative one.
std::int32_t checkedLength(std::size_t size, const char* what) {
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw StorageError(std::string("cannot write ") + what + ": longer than 2^31-1");
    return static_cast<std::int32_t>(size);
}

class ByteWriter {
  public:
    std::vector<std::uint8_t> bytes;

    void u8(std::uint8_t v) { bytes.push_back(v); }
    void record(RecordType t) { u8(static_cast<std::uint8_t>(t)); }
    void i32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        // Low byte first whatever the host's byte order: 258 becomes 2, 1, 0, 0.
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    // Writes the float's bit pattern, not its value converted to an integer.
    void f32(float v) { i32(std::bit_cast<std::int32_t>(v)); }
    // Length-prefixed string: the byte count in 7-bit groups, low group first.
    void string(const std::string& s) {
        auto n = static_cast<std::uint32_t>(checkedLength(s.size(), "a string"));
        // A set top bit says that another group follows. A length of 300 is 2 * 128 + 44, so it
        // gives 0xAC (44 with the top bit set) and then 2.
        while (n >= 0x80) {
            u8(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        u8(static_cast<std::uint8_t>(n));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
};

struct TypeCode {
    BinaryType binary;
    std::optional<PrimitiveType> primitive;
};

// The case numbers are the positions of the alternatives in Value. A string array has no primitive
// code, so writeClass() emits no extra byte for it.
TypeCode typeCode(const Value& v) {
    switch (v.index()) {
        case 0:
            return {BinaryType::Primitive, PrimitiveType::Int32};
        case 1:
            return {BinaryType::Primitive, PrimitiveType::Single};
        case 2:
            return {BinaryType::Primitive, PrimitiveType::Boolean};
        case 3:
            return {BinaryType::PrimitiveArray, PrimitiveType::Boolean};
        case 4:
            return {BinaryType::PrimitiveArray, PrimitiveType::Int32};
        case 5:
            return {BinaryType::PrimitiveArray, PrimitiveType::Single};
        default:
            return {BinaryType::StringArray, std::nullopt};
    }
}

bool isArray(const Value& v) {
    return typeCode(v).binary != BinaryType::Primitive;
}

class GraphWriter {
  public:
    std::vector<std::uint8_t> run(const ClassObject& object) {
        writeHeader();
        out_.record(RecordType::BinaryLibrary);
        out_.i32(kLibraryId);
        out_.string(object.libraryName);
        writeClass(object);
        for (const Member& m : object.members)
            if (isArray(m.value) && !m.null) writeArray(m.value);
        out_.record(RecordType::MessageEnd);
        // Moves the buffer out, and the id counters are not reset, so a GraphWriter is good for
        // one run().
        return std::move(out_.bytes);
    }

  private:
    ByteWriter out_;
    // References are handed out in member order, then the arrays follow in that same order,
    // so both counters walk the same ids; strings take the ids after the last array.
    std::int32_t nextId_ = kFirstArrayId;
    // With two arrays and a null one between them, the class record refers to 3 and 4, the arrays
    // are written as 3 and 4, and the first string gets 5.
    std::int32_t nextArrayId_ = kFirstArrayId;
    // Ids of the strings written so far, shared by all string arrays of the object, so equal text
    // is stored once.
    std::map<std::string, std::int32_t, std::less<>> stringIds_;

    void writeHeader() {
        out_.record(RecordType::SerializedStreamHeader);
        out_.i32(kRootId);
        out_.i32(-1);
        out_.i32(1);
        out_.i32(0);
    }

    void writeClass(const ClassObject& object) {
        out_.record(RecordType::ClassWithMembersAndTypes);
        out_.i32(kRootId);
        out_.string(object.className);
        out_.i32(checkedLength(object.members.size(), "the member list"));
        for (const Member& m : object.members) out_.string(m.name);
        // Type bytes and extra primitive codes form two separate blocks, in the order in which the
        // reader's classRecord() takes them.
        for (const Member& m : object.members)
            out_.u8(static_cast<std::uint8_t>(typeCode(m.value).binary));
        for (const Member& m : object.members)
            if (auto p = typeCode(m.value).primitive) out_.u8(static_cast<std::uint8_t>(*p));
        out_.i32(kLibraryId);
        for (const Member& m : object.members) writeMemberValue(m);
    }

    void writeMemberValue(const Member& m) {
        // Scalars are tested before the null flag, which therefore has an effect on arrays alone.
        if (const auto* i = std::get_if<std::int32_t>(&m.value)) return out_.i32(*i);
        if (const auto* f = std::get_if<float>(&m.value)) return out_.f32(*f);
        if (const auto* b = std::get_if<bool>(&m.value)) return out_.u8(*b ? 1 : 0);
        if (m.null) return out_.record(RecordType::ObjectNull);
        out_.record(RecordType::MemberReference);
        // A null array takes no id, matching the condition under which run() writes the arrays; a
        // difference would shift the later references.
        out_.i32(nextId_++);
    }

    template <typename T, typename Put>
    void primitiveArray(const std::vector<T>& values, PrimitiveType type, Put put) {
        out_.record(RecordType::ArraySinglePrimitive);
        out_.i32(nextArrayId_++);
        out_.i32(checkedLength(values.size(), "an array"));
        out_.u8(static_cast<std::uint8_t>(type));
        for (const T& v : values) put(v);
    }

    void writeArray(const Value& v) {
        if (const auto* b = std::get_if<BoolArray>(&v))
            return primitiveArray(*b, PrimitiveType::Boolean,
                                  [this](bool x) { out_.u8(x ? 1 : 0); });
        if (const auto* i = std::get_if<Int32Array>(&v))
            return primitiveArray(*i, PrimitiveType::Int32,
                                  [this](std::int32_t x) { out_.i32(x); });
        if (const auto* f = std::get_if<SingleArray>(&v))
            return primitiveArray(*f, PrimitiveType::Single, [this](float x) { out_.f32(x); });
        writeStringArray(std::get<StringArray>(v));
    }

    // Writes the pending nulls in the shortest record that holds the count, then resets it: one
    // byte for a single null, two for 2 to 255, five from 256 up. A count of 0 writes nothing, so
    // callers need not test for it.
    void flushNulls(std::int32_t& count) {
        if (count == 1) {
            out_.record(RecordType::ObjectNull);
        } else if (count > 1 && count < 256) {
            out_.record(RecordType::ObjectNullMultiple256);
            out_.u8(static_cast<std::uint8_t>(count));
        } else if (count >= 256) {
            out_.record(RecordType::ObjectNullMultiple);
            out_.i32(count);
        }
        count = 0;
    }

    void writeStringArray(const StringArray& values) {
        out_.record(RecordType::ArraySingleString);
        out_.i32(nextArrayId_++);
        out_.i32(checkedLength(values.size(), "an array"));
        std::int32_t nulls = 0;
        for (const std::optional<std::string>& s : values) {
            if (!s) {
                ++nulls;
                continue;
            }
            // The pending nulls stand before this string in the array, so they must go out first.
            flushNulls(nulls);
            if (auto it = stringIds_.find(*s); it != stringIds_.end()) {
                out_.record(RecordType::MemberReference);
                out_.i32(it->second);
                continue;
            }
            // writeClass() has already taken an id for each non-null array, so nextId_ is past
            // them all.
            std::int32_t id = nextId_++;
            stringIds_.emplace(*s, id);
            out_.record(RecordType::BinaryObjectString);
            out_.i32(id);
            out_.string(*s);
        }
        // Nulls at the end have no string after them to trigger the flush; without this call the
        // array would hold fewer entries than its declared length.
        flushNulls(nulls);
    }
};

}  // namespace

std::vector<std::uint8_t> write(const ClassObject& object) {
    return GraphWriter().run(object);
}

}  // namespace platform::nrbf
