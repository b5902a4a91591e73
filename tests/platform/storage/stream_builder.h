/*
 * Builds binary serialisation streams byte by byte into one growing vector, so tests can feed a
 * decoder with known input. The record methods write a record code and then its fields through the
 * small writers for bytes, integers, floats and text, and they return the stream so that calls can
 * be chained. Nothing checks the order of calls: the caller starts with the header, writes member
 * values straight after a class record, and finishes with the end record. Counts and ids are
 * written as given, so a test can also describe a malformed stream.
 */
#pragma once
// Hand-written serialisation streams for tests: each call appends one piece of a record, with
// the format's codes spelled out here rather than taken from the codec under test.
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace streamtest {

enum class Kind { Int32, Single, Boolean, BoolArray, Int32Array, SingleArray, StringArray };

// One member of a class record; its kind decides both the type code and whether a primitive code
// follows.
struct MemberLayout {
    std::string name;
    Kind kind;
};

class Stream {
  public:
    std::vector<std::uint8_t> bytes;

    // Keeps the low 8 bits, so -1 is stored as 0xff.
    Stream& u8(int v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // Lowest byte first, whatever the host order: 258 becomes 02 01 00 00. The cast to unsigned
    // makes the shifts work on the plain bit pattern of negative numbers.
    Stream& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            u8(static_cast<int>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff));
        return *this;
    }
    // Writes the bits of the float, not its rounded value: 1.0f is 0x3f800000 and gives 00 00 80
    // 3f.
    Stream& f32(float v) { return i32(std::bit_cast<std::int32_t>(v)); }
    // The length in bytes comes first, 7 bits at a time from the low end, with the top bit set
    // while more follow. 200 gives c8 01. The loop runs at least once, so empty text still writes
    // a single 0.
    Stream& text(std::string_view s) {
        std::size_t n = s.size();
        do {
            u8(static_cast<int>((n & 0x7f) | (n >= 0x80 ? 0x80 : 0)));
            n >>= 7;
        } while (n > 0);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }

    Stream& header(std::int32_t rootId = 1) { return u8(0).i32(rootId).i32(-1).i32(1).i32(0); }
    Stream& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).text(name); }

    // A class record with members and types (record type 5), up to its member values.
    Stream& classRecord(std::int32_t id, std::string_view name,
                        const std::vector<MemberLayout>& members, std::int32_t libraryId) {
        // The member lists are written one after another, not member by member: first the names,
        // then the type codes, then the primitive codes.
        u8(5).i32(id).text(name).i32(static_cast<std::int32_t>(members.size()));
        for (const MemberLayout& m : members) text(m.name);
        for (const MemberLayout& m : members) u8(binaryType(m.kind));
        // A string array has no primitive code and writes nothing here, so this list can be
        // shorter than the other two.
        for (const MemberLayout& m : members)
            if (int p = primitiveType(m.kind); p != 0) u8(p);
        return i32(libraryId);
    }

    Stream& reference(std::int32_t id) { return u8(9).i32(id); }
    Stream& null() { return u8(10); }
    // The count takes a single byte, so it must stay within 255; nulls() has room for longer runs.
    Stream& nulls256(int count) { return u8(13).u8(count); }
    Stream& nulls(std::int32_t count) { return u8(14).i32(count); }
    Stream& string(std::int32_t id, std::string_view s) { return u8(6).i32(id).text(s); }
    Stream& boolArray(std::int32_t id, const std::vector<bool>& v) {
        // The element count is followed by the primitive code of the elements, the same code that
        // primitiveType() gives for this kind.
        u8(15).i32(id).i32(static_cast<std::int32_t>(v.size())).u8(1);
        for (bool b : v) u8(b ? 1 : 0);
        return *this;
    }
    Stream& floatArray(std::int32_t id, const std::vector<float>& v) {
        u8(15).i32(id).i32(static_cast<std::int32_t>(v.size())).u8(11);
        for (float f : v) f32(f);
        return *this;
    }
    Stream& intArray(std::int32_t id, const std::vector<std::int32_t>& v) {
        u8(15).i32(id).i32(static_cast<std::int32_t>(v.size())).u8(8);
        for (std::int32_t x : v) i32(x);
        return *this;
    }
    // Followed by the entries: string(), reference(), null(), nulls256(), nulls().
    Stream& stringArray(std::int32_t id, std::int32_t length) { return u8(17).i32(id).i32(length); }
    Stream& end() { return u8(11); }

    // Gives 0 for a single primitive, 6 for an array of strings and 7 for an array of primitives.
    static int binaryType(Kind k) {
        switch (k) {
            case Kind::Int32:
            case Kind::Single:
            case Kind::Boolean:
                return 0;
            case Kind::StringArray:
                return 6;
            default:
                return 7;
        }
    }
    // A scalar and an array of the same element share a code; 0 means that no code is written.
    static int primitiveType(Kind k) {
        switch (k) {
            case Kind::Boolean:
            case Kind::BoolArray:
                return 1;
            case Kind::Int32:
            case Kind::Int32Array:
                return 8;
            case Kind::Single:
            case Kind::SingleArray:
                return 11;
            default:
                return 0;
        }
    }
};

}  // namespace streamtest
