/*
 * Tests the NRBF writer and reader against streams built record by record. The writer must give
 * exactly the expected bytes; the reader must turn differently laid out streams into the same
 * object, and refuse broken ones with an error that names the problem and where it lies. sample()
 * and sampleStream() describe one object in both forms and are shared by several tests. Record
 * sizes matter when changing a stream, because the expected offsets are sums of them: a header is
 * 17 bytes, for example, and a reference is 5.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/nrbf_reader.h"
#include "platform/storage/nrbf_writer.h"
#include "stream_builder.h"

namespace nrbf = platform::nrbf;
using streamtest::Kind;
using streamtest::Stream;

namespace {

// Mixes single values and arrays, with cases that need records of their own: a repeated string,
// two nulls side by side, an empty array, and a null array, which the third value of gone tells
// apart from an empty one.
nrbf::ClassObject sample() {
    return {"Sample",
            "lib, Version=1.0.0.0",
            {{"count", std::int32_t{-7}},
             {"flags", nrbf::BoolArray{true, false, true}},
             {"ratio", 0.25f},
             {"names", nrbf::StringArray{"x", "x", std::nullopt, std::nullopt, "y"}},
             {"on", true},
             {"ids", nrbf::Int32Array{1, -2, 300000}},
             {"empty", nrbf::SingleArray{}},
             {"gone", nrbf::SingleArray{}, true}}};
}

// The same object as the .NET formatter lays it out: arrays referenced in member order from
// id 3, a repeated string referenced, two nulls in one record, a null member inline.
Stream sampleStream() {
    Stream s;
    s.header(1).library(2, "lib, Version=1.0.0.0");
    s.classRecord(1, "Sample",
                  {{"count", Kind::Int32},
                   {"flags", Kind::BoolArray},
                   {"ratio", Kind::Single},
                   {"names", Kind::StringArray},
                   {"on", Kind::Boolean},
                   {"ids", Kind::Int32Array},
                   {"empty", Kind::SingleArray},
                   {"gone", Kind::SingleArray}},
                  2);
    // Single values stand in place, while arrays are references to records further down. Ids 3 to
    // 6 go to the arrays first, so the strings inside them start at 7.
    s.i32(-7).reference(3).f32(0.25f).reference(4).u8(1).reference(5).reference(6).null();
    s.boolArray(3, {true, false, true});
    // Five entries from four records: x, a reference back to it, one record for two nulls, and y.
    s.stringArray(4, 5).string(7, "x").reference(7).nulls256(2).string(8, "y");
    s.intArray(5, {1, -2, 300000});
    s.floatArray(6, {});
    return s.end();
}

TEST(NrbfWriter, LaysOutTheGraphAsTheFormatterDoes) {
    EXPECT_EQ(nrbf::write(sample()), sampleStream().bytes);
}

TEST(NrbfWriter, LongStringsAndLongNullRunsUseTheLongerEncodings) {
    std::string longText(200, 'a');  // length 200 takes two 7-bit groups
    // A run of 300 does not fit the one-byte count of the short null record, so the form with a
    // four-byte count is needed.
    nrbf::StringArray names(300, std::nullopt);
    names.push_back(longText);
    nrbf::ClassObject object{"C", "L", {{"names", names}}};
    Stream expected;
    expected.header().library(2, "L").classRecord(1, "C", {{"names", Kind::StringArray}}, 2);
    expected.reference(3).stringArray(3, 301).nulls(300).string(4, longText).end();
    // Counted from the end: one byte for the end record, 200 for the text and two for the length
    // make 203.
    ASSERT_EQ(expected.bytes[expected.bytes.size() - 203], 0xc8);  // 200 = 0x48 | 0x80, then 0x01
    EXPECT_EQ(nrbf::write(object), expected.bytes);
    EXPECT_EQ(nrbf::read(nrbf::write(object)), object);
}

TEST(NrbfReader, ReadsWhatTheWriterWrites) {
    EXPECT_EQ(nrbf::read(nrbf::write(sample())), sample());
}

struct AcceptedCase {
    const char* name;
    Stream stream;
};

// Each stream describes the object of sample() in a layout the writer does not use. The reader may
// rely on ids matching, but not on their values or on the order of the records.
std::vector<AcceptedCase> acceptedCases() {
    const std::vector<streamtest::MemberLayout> members = {
        {"count", Kind::Int32},       {"flags", Kind::BoolArray}, {"ratio", Kind::Single},
        {"names", Kind::StringArray}, {"on", Kind::Boolean},      {"ids", Kind::Int32Array},
        {"empty", Kind::SingleArray}, {"gone", Kind::SingleArray}};
    std::vector<AcceptedCase> cases;
    {
        // Other numbering, arrays in reverse order, nulls one by one and in a long record.
        Stream s;
        s.header(100).library(-4, "lib, Version=1.0.0.0").classRecord(100, "Sample", members, -4);
        s.i32(-7).reference(51).f32(0.25f).reference(50).u8(1).reference(9).reference(8).null();
        s.floatArray(8, {}).intArray(9, {1, -2, 300000});
        s.stringArray(50, 5).string(2000, "x").reference(2000).null().null().string(3, "y");
        s.boolArray(51, {true, false, true});
        cases.push_back({"other ids and order", s.end()});
    }
    {
        // Arrays and strings before the class record; a forward reference from the string array
        // to a string written later at the top level; the library record last before the class.
        Stream s;
        // Entries point to 30 and 31 before either string exists, so they can be filled in only
        // after later records are read.
        s.header(7).stringArray(20, 5).reference(30).reference(30).nulls(2).reference(31);
        s.string(31, "y").boolArray(21, {true, false, true}).intArray(22, {1, -2, 300000});
        s.floatArray(23, {}).string(30, "x").library(1, "lib, Version=1.0.0.0");
        s.classRecord(7, "Sample", members, 1);
        s.i32(-7).reference(21).f32(0.25f).reference(20).u8(1).reference(22).reference(23).null();
        cases.push_back({"referenced records first", s.end()});
    }
    {
        // Arrays written inline as member values, a library record in between.
        Stream s;
        // The class names library 3, which is defined after the first member value; library 2 is
        // used by nothing and must not confuse the reader.
        s.header(1).library(2, "unused").classRecord(1, "Sample", members, 3);
        s.i32(-7).library(3, "lib, Version=1.0.0.0").boolArray(4, {true, false, true});
        s.f32(0.25f).stringArray(5, 5).string(6, "x").reference(6).nulls256(2).string(7, "y");
        s.u8(1).intArray(8, {1, -2, 300000}).floatArray(9, {}).null();
        cases.push_back({"inline arrays", s.end()});
    }
    return cases;
}

TEST(NrbfReader, AcceptsAnyLayoutTheFormatAllows) {
    for (const AcceptedCase& c : acceptedCases()) {
        SCOPED_TRACE(c.name);
        try {
            EXPECT_EQ(nrbf::read(c.stream.bytes), sample());
        } catch (const nrbf::FormatError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(NrbfReader, ReadsASystemClassWithoutLibrary) {
    Stream s;
    // Written field by field because this kind of class record has no library id: the value 5
    // comes straight after the type bytes.
    s.header().u8(4).i32(1).text("System.Thing").i32(1).text("v").u8(0).u8(8).i32(5).end();
    nrbf::ClassObject expected{"System.Thing", "", {{"v", std::int32_t{5}}}};
    EXPECT_EQ(nrbf::read(s.bytes), expected);
}

// Tries each length from nothing to one byte short, so even a stream lacking just its end record
// must be refused.
TEST(NrbfReader, RejectsEveryTruncation) {
    const std::vector<std::uint8_t> whole = sampleStream().bytes;
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<long>(cut));
        try {
            nrbf::read(part);
            ADD_FAILURE() << "a stream cut at byte " << cut << " was accepted";
        } catch (const nrbf::FormatError& e) {
            // The error must not point past the bytes that exist, and its text must mention what
            // was left, which sets a cut-off stream apart from a malformed one.
            EXPECT_LE(e.offset(), cut) << e.what();
            EXPECT_NE(e.problem().find(" left"), std::string::npos) << e.what();
        }
    }
}

struct RejectedCase {
    const char* name;
    Stream stream;
    const char* problem;  // part of the message
    std::optional<std::size_t> offset;
};

// Gives header, library 2 and class 1 without the member values, which the caller appends. Its
// length is thus the offset of the first value.
Stream withClass(std::vector<streamtest::MemberLayout> members) {
    Stream s;
    s.header().library(2, "L").classRecord(1, "C", members, 2);
    return s;
}

std::vector<RejectedCase> rejectedCases() {
    const std::vector<streamtest::MemberLayout> oneArray = {{"a", Kind::BoolArray}};
    const std::vector<streamtest::MemberLayout> oneStrings = {{"s", Kind::StringArray}};
    const std::size_t valuesAt = withClass(oneArray).bytes.size();
    // Skips the 5-byte reference that these cases put before the string array. The array's own
    // head is 9 bytes (type, id, length), so its first entry is at stringsAt + 9.
    const std::size_t stringsAt = withClass(oneStrings).bytes.size() + 5;
    const std::size_t emptyClassEnd = withClass({}).bytes.size();
    std::vector<RejectedCase> cases;
    cases.push_back({"empty", Stream(), "stream ends inside the stream header", 0});
    cases.push_back(
        {"no header", Stream().u8(12).i32(2).text("L").end(), "does not start with a header", 0});
    cases.push_back({"version 2.0", Stream().u8(0).i32(1).i32(-1).i32(2).i32(0).end(),
                     "unsupported format version 2.0", 9});
    {
        Stream s;
        // Five groups of 7 bits, all ones, make 35 bits. The error points at the first length
        // byte: 17 for the header, 1 for the type and 4 for the id give 22.
        s.header().u8(12).i32(2).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(0x7f);
        cases.push_back({"string length over 31 bits", s, "exceeds 31 bits", 22});
    }
    {
        Stream s;
        // The groups give 127 + 127 * 128 + 3 * 16384 = 65535, far more than the text that
        // follows. The length takes bytes 22 to 24, so the text starts at 25.
        s.header().u8(12).i32(2).u8(0xff).u8(0xff).u8(0x03).text("short");
        cases.push_back(
            {"string longer than the stream", s, "stream ends inside a library name", 25});
    }
    {
        Stream s;
        // The class record starts at 24, and its type, id and two-byte name take 7 more bytes
        // before the count.
        s.header().library(2, "L").u8(5).i32(1).text("C").i32(0x7fffffff);
        cases.push_back({"hostile member count", s, "member count 2147483647 needs at least", 31});
    }
    {
        Stream s = withClass(oneArray);
        // Reported at the start of the record, unlike the negative length in the next case, which
        // is reported at the length itself, 5 bytes in.
        s.u8(15).i32(3).i32(0x7fffffff).u8(1).u8(1).u8(0).end();
        cases.push_back(
            {"hostile array length", s, "an array of 2147483647 Boolean entries needs", valuesAt});
    }
    {
        Stream s = withClass(oneArray);
        s.u8(15).i32(3).i32(-1).u8(1).end();
        cases.push_back({"negative array length", s, "the array length is negative", valuesAt + 5});
    }
    {
        Stream s = withClass(oneStrings);
        // A null record of 5 bytes can claim a huge number of entries, so the bytes left cannot
        // bound this length and a fixed limit has to.
        s.reference(3).stringArray(3, 0x7fffffff).nulls(0x7fffffff).end();
        cases.push_back(
            {"hostile string array of nulls", s, "more than 1048576 array entries", stringsAt});
    }
    {
        Stream s = withClass(oneStrings);
        // One of three entries is taken, leaving 2. The string record is 7 bytes, so the run
        // starts at 9 + 7 = 16.
        s.reference(3).stringArray(3, 3).string(4, "a").nulls256(3).end();
        cases.push_back({"null run past the end", s,
                         "a run of 3 nulls overruns the array (2 entries left)", stringsAt + 16});
    }
    {
        Stream s = withClass(oneStrings);
        s.reference(3).stringArray(3, 1).nulls256(0).end();
        cases.push_back({"null run of zero", s, "count below 1", stringsAt + 9});
    }
    {
        Stream s = withClass(oneStrings);
        s.reference(3).stringArray(3, 1).reference(9).end();
        cases.push_back({"dangling string reference", s,
                         "a string array entry refers to object 9, which the stream never defines",
                         stringsAt + 9});
    }
    {
        Stream s = withClass(oneArray);
        s.reference(3).floatArray(3, {1.0f}).end();
        cases.push_back({"array of another type", s,
                         "member 'a' (Boolean[]) refers to object 3, which is a Single[] array",
                         valuesAt});
    }
    {
        Stream s = withClass(oneArray);
        s.reference(1).end();
        cases.push_back({"reference to the class itself", s, "which is a class record", valuesAt});
    }
    {
        Stream s = withClass(oneArray);
        // The first array takes 11 bytes: type, id, length, element type and one value. With the
        // reference before it, the second starts at 16.
        s.reference(3).boolArray(3, {true}).boolArray(3, {false}).end();
        cases.push_back({"duplicate id", s, "object id 3 is defined twice", valuesAt + 16});
    }
    {
        Stream s = withClass({});
        s.classRecord(5, "D", {}, 2).end();
        cases.push_back(
            {"second class record", s, "a second class record (object id 5)", emptyClassEnd});
    }
    {
        Stream s;
        s.header().library(2, "L").u8(5).i32(1).text("C").i32(1).text("t").u8(1).i32(2).end();
        cases.push_back(
            {"string member", s, "member 't' has type String, which is not supported", 37});
    }
    {
        Stream s;
        s.header().library(2, "L").u8(5).i32(1).text("C").i32(1).text("d").u8(0).u8(6).i32(2).end();
        cases.push_back({"double member", s, "member 'd' has primitive type Double", 38});
    }
    {
        Stream s;
        s.header().library(2, "L").u8(5).i32(1).text("C").i32(1).text("d").u8(9).end();
        cases.push_back({"unknown type code", s, "member 'd' has unknown type code 9", 37});
    }
    {
        Stream s = withClass(oneArray);
        s.u8(7).i32(3).end();
        cases.push_back({"multi-dimensional array", s,
                         "record type 7 (BinaryArray) is not supported as the value of member 'a'",
                         valuesAt});
    }
    {
        Stream s = withClass({});
        s.end().u8(0);
        cases.push_back(
            {"bytes after the end", s, "1 bytes follow the message end record", emptyClassEnd + 1});
    }
    // The offset is that of the root id in the header, since no later record is to blame.
    cases.push_back({"root never defined", Stream().header(4).end(), "names root object 4", 1});
    {
        Stream s;
        s.header(3).boolArray(3, {}).end();
        cases.push_back({"root is an array", s, "the root object 3 is a Boolean[] array", 17});
    }
    {
        Stream s = withClass({{"b", Kind::Boolean}});
        s.u8(2).end();
        cases.push_back({"boolean of 2", s, "the value of member 'b' is 2, not 0 or 1",
                         withClass({{"b", Kind::Boolean}}).bytes.size()});
    }
    {
        Stream s;
        s.header().classRecord(1, "C", {}, 8).end();
        cases.push_back({"library never defined", s, "refers to library 8", 17});
    }
    {
        // One large string referenced over and over: the copies, not the bytes, are the cost.
        const std::string big(1 << 20, 'z');
        // 70 copies of 1048576 bytes come to 73400320, over the limit of 67108864, which 64 copies
        // just reach.
        Stream s = withClass(oneStrings);
        s.reference(3).string(4, big).stringArray(3, 70);
        for (int i = 0; i < 70; ++i) s.reference(4);
        cases.push_back({"references multiplying a large string", s.end(),
                         "more than 67108864 bytes of text", std::nullopt});
    }
    return cases;
}

TEST(NrbfReader, RejectsBadStreamsNamingTheOffsetAndTheProblem) {
    for (const RejectedCase& c : rejectedCases()) {
        SCOPED_TRACE(c.name);
        try {
            nrbf::read(c.stream.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const nrbf::FormatError& e) {
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
            if (c.offset) {
                EXPECT_EQ(e.offset(), *c.offset) << e.what();
            }
        }
    }
}

}  // namespace
