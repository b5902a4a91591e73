/*
 * Parses the stream in two phases: run() reads the records in order and files each object under
 * its id, then resolve() builds the ClassObject once the message end record is reached. References
 * are kept as an id plus an offset until then, which is how an array or string may be defined
 * after the member that points to it. Parser holds the cursor, the object and library tables and
 * the running totals that cap memory, so one instance serves one stream.
 */
#include "platform/storage/nrbf_reader.h"

#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/storage/nrbf_cursor.h"
#include "platform/storage/nrbf_format.h"

namespace platform::nrbf {

// The base message gets the offset prefix while problem_ keeps the bare text, so a caller can
// report the position in its own way.
FormatError::FormatError(std::size_t offset, const std::string& problem)
    : StorageError("byte " + std::to_string(offset) + ": " + problem),
      offset_(offset),
      problem_(problem) {}

namespace {

using std::to_string;

// Variant indexes of Value, see nrbf_object.h.
enum ValueIndex : std::size_t {
    // resolveMember() compares these numbers with Value::index(), so their order must equal that
    // of the variant's alternatives; swapping two array kinds would turn valid references into
    // mismatches.
    kInt32,
    kSingle,
    kBoolean,
    kBoolArray,
    kInt32Array,
    kSingleArray,
    kStringArray
};

// Gives the value that a null array member holds, and the sample from which declaredName() takes a
// type name. An index not listed is taken as String[].
Value emptyValue(std::size_t index) {
    switch (index) {
        case kInt32:
            return std::int32_t{0};
        case kSingle:
            return 0.0f;
        case kBoolean:
            return false;
        case kBoolArray:
            return BoolArray{};
        case kInt32Array:
            return Int32Array{};
        case kSingleArray:
            return SingleArray{};
        default:
            return StringArray{};
    }
}

std::string declaredName(std::size_t index) {
    return std::string(typeName(emptyValue(index)));
}

// Entry count for the budget in resolveMember(). Scalars have no size() and count as zero.
std::size_t arrayLength(const Value& v) {
    return std::visit(
        [](const auto& x) -> std::size_t {
            if constexpr (requires { x.size(); })
                return x.size();
            else
                return 0;
        },
        v);
}

// An id not yet looked up, with the offset of the record that named it, so that an error found in
// resolve() still points into the stream.
struct Ref {
    std::int32_t id;
    std::size_t offset;
};

// At most one of inlineValue and ref is set; type decides which of them memberValue() may fill.
struct MemberDecl {
    std::string name;
    std::size_t type = kInt32;
    std::optional<Value> inlineValue;  // primitives
    std::optional<Ref> ref;            // arrays; neither set means null
};

struct ParsedClass {
    std::string name;
    // Absent for a system class record, which carries no library id; libraryName then stays empty.
    std::optional<std::int32_t> libraryId;
    std::vector<MemberDecl> members;
};

// One record inside a string array, which may stand for many entries: a run of 1000 nulls is a
// single StringEntry, so memory while parsing follows the records read and not the declared
// length.
struct StringEntry {
    std::optional<std::string> text;
    std::optional<Ref> ref;
    std::size_t nulls = 0;  // neither text nor ref: a run of this many nulls
};

struct ParsedStrings {
    std::vector<StringEntry> entries;
    // Counts array entries, not records: one string followed by a run of 3 nulls gives two records
    // and a length of 4.
    std::size_t length = 0;
};

using Body = std::variant<ParsedClass, Value, ParsedStrings, std::string>;

// offset is where the record begins, kept for the messages about duplicate ids and an unsuitable
// root.
struct ParsedObject {
    std::size_t offset;
    Body body;
};

// String arrays have a body type of their own because their entries may still be unresolved
// references; a Value in a Body is therefore a primitive array.
std::string kindOf(const Body& b) {
    if (std::holds_alternative<ParsedClass>(b)) return "a class record";
    if (const auto* v = std::get_if<Value>(&b)) return "a " + std::string(typeName(*v)) + " array";
    if (std::holds_alternative<ParsedStrings>(b)) return "a String[] array";
    return "a string";
}

class Parser {
  public:
    // The cursor keeps a view, so the bytes must stay alive until run() returns; the result owns
    // its data.
    explicit Parser(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    ClassObject run() {
        header();
        for (;;) {
            std::size_t at = in_.offset();
            // The loop has no exit for running out of bytes: a stream without a message end record
            // fails here, when nothing is left to read.
            std::uint8_t code = in_.u8("a record type");
            switch (static_cast<RecordType>(code)) {
                case RecordType::BinaryLibrary:
                    library();
                    break;
                case RecordType::ClassWithMembersAndTypes:
                    classRecord(at, true);
                    break;
                // Same layout as the case above, except that no library id follows the member
                // types.
                case RecordType::SystemClassWithMembersAndTypes:
                    classRecord(at, false);
                    break;
                case RecordType::ArraySinglePrimitive:
                    primitiveArray(at);
                    break;
                case RecordType::ArraySingleString:
                    stringArray(at);
                    break;
                case RecordType::BinaryObjectString:
                    stringObject(at);
                    break;
                case RecordType::MessageEnd:
                    // The end record must be the last byte, so a second stream or padding behind
                    // it is refused before anything is resolved.
                    if (in_.remaining() > 0)
                        throw FormatError(in_.offset(), to_string(in_.remaining()) +
                                                            " bytes follow the message end record");
                    return resolve();
                default:
                    unexpected(at, code, "at the top level of the stream");
            }
        }
    }

  private:
    Cursor in_;
    // Objects by id, the class record included. Filled while parsing and only read by resolve().
    std::map<std::int32_t, ParsedObject> objects_;
    std::map<std::int32_t, std::string> libraries_;
    // Set once the class record has been read in full; finding it set is how a second one is
    // refused.
    std::optional<std::int32_t> classId_;
    std::int32_t rootId_ = 0;
    // entries_ counts array entries declared while parsing and resolved_ those copied into the
    // result, each against the same limit, while text_ runs on through both phases.
    std::size_t entries_ = 0;
    std::size_t text_ = 0;
    std::size_t resolved_ = 0;

    [[noreturn]] static void unexpected(std::size_t at, std::uint8_t code,
                                        const std::string& where) {
        throw FormatError(at, recordName(code) + " is not supported " + where);
    }

    void header() {
        std::uint8_t code = in_.u8("the stream header");
        if (code != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            throw FormatError(0, "the stream does not start with a header record (first byte " +
                                     to_string(code) + ")");
        rootId_ = in_.i32("the stream header");
        in_.i32("the stream header");  // header id: only meaningful for remoting messages
        // The type byte and two 4-byte ids come before this point, so a bad version is reported at
        // byte 9.
        std::size_t at = in_.offset();
        std::int32_t major = in_.i32("the stream header");
        std::int32_t minor = in_.i32("the stream header");
        if (major != 1 || minor != 0)
            throw FormatError(at, "unsupported format version " + to_string(major) + "." +
                                      to_string(minor) + " (only 1.0 is known)");
    }

    // Files one object under its id. Ids must be unique across classes, arrays and strings
    // together, since a reference carries just the id and not the kind of its target.
    void define(std::int32_t id, std::size_t at, Body body) {
        auto [it, added] = objects_.try_emplace(id, ParsedObject{at, std::move(body)});
        if (!added)
            throw FormatError(at, "object id " + to_string(id) +
                                      " is defined twice (first at byte " +
                                      to_string(it->second.offset) + ")");
    }

    // Charges amount to a running total, or throws and leaves the total as it was.
    void spend(std::size_t& used, std::size_t amount, std::size_t limit, std::size_t at,
               const char* what) {
        // used never exceeds limit, so this subtraction cannot wrap, whereas used + amount could.
        // With 1,000,000 of 1,048,576 entries used, 48,576 more still fit and 48,577 are refused.
        if (amount > limit - used)
            throw FormatError(at, std::string("the stream holds more than ") + to_string(limit) +
                                      " " + what + " in total, more than this reader accepts");
        used += amount;
    }

    // Runs for records at the top level and for those in front of a member value. Library ids have
    // their own table, so one may equal an object id.
    void library() {
        std::size_t at = in_.offset();
        std::int32_t id = in_.i32("a library record");
        std::string name = in_.string("a library name");
        if (!libraries_.try_emplace(id, std::move(name)).second)
            throw FormatError(at, "library id " + to_string(id) + " is defined twice");
    }

    // typeAt: where the member's type byte is, for the messages about unsupported types.
    std::size_t memberType(const MemberDecl& m, BinaryType type, std::size_t typeAt) {
        // For the two primitive kinds this is where the extra type byte sits that primitive()
        // reads; a string array consumes nothing here.
        std::size_t at = in_.offset();
        // Maps the extra byte to one of three results, so scalars and arrays share one check:
        // Int32 gives kInt32 in the first case below and kInt32Array in the second.
        auto primitive = [&](std::size_t boolean, std::size_t int32, std::size_t single) {
            std::uint8_t p = in_.u8("the type of member '" + m.name + "'");
            switch (static_cast<PrimitiveType>(p)) {
                case PrimitiveType::Boolean:
                    return boolean;
                case PrimitiveType::Int32:
                    return int32;
                case PrimitiveType::Single:
                    return single;
            }
            throw FormatError(at, "member '" + m.name + "' has primitive type " + primitiveName(p) +
                                      ", which is not supported");
        };
        switch (type) {
            case BinaryType::Primitive:
                return primitive(kBoolean, kInt32, kSingle);
            case BinaryType::PrimitiveArray:
                return primitive(kBoolArray, kInt32Array, kSingleArray);
            case BinaryType::StringArray:
                return kStringArray;
            default:
                throw FormatError(typeAt, "member '" + m.name + "' has type " +
                                              std::string(binaryTypeName(type)) +
                                              ", which is not supported");
        }
    }

    // The record holds the names, the type bytes, the extra type bytes, the library id and the
    // values, each as a block over all members, hence the separate loops.
    void classRecord(std::size_t at, bool withLibrary) {
        std::int32_t id = in_.i32("a class record");
        if (classId_)
            throw FormatError(at, "a second class record (object id " + to_string(id) +
                                      "); only one class record is supported");
        ParsedClass c;
        c.name = in_.string("a class name");
        // Every member takes at least a name length byte and a type byte.
        c.members.resize(in_.count("the member count", 2));
        for (MemberDecl& m : c.members) m.name = in_.string("a member name");
        // The extra bytes start only after the last type byte, so the types wait here. For an
        // Int32, a Boolean[] and a String[] member the stream has 0, 7, 6 and then 8, 1.
        std::vector<BinaryType> types;
        std::vector<std::size_t> typeOffsets;
        for (const MemberDecl& m : c.members) {
            std::size_t typeAt = in_.offset();
            typeOffsets.push_back(typeAt);
            std::uint8_t t = in_.u8("the type of member '" + m.name + "'");
            // Past this test the cast yields a named enumerator; known types that the reader does
            // not support are refused later, by memberType().
            if (t > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
                throw FormatError(typeAt,
                                  "member '" + m.name + "' has unknown type code " + to_string(t));
            types.push_back(static_cast<BinaryType>(t));
        }
        for (std::size_t i = 0; i < c.members.size(); ++i)
            c.members[i].type = memberType(c.members[i], types[i], typeOffsets[i]);
        if (withLibrary) c.libraryId = in_.i32("the library id of the class record");
        for (MemberDecl& m : c.members) memberValue(m);
        classId_ = id;
        // The class is filed last, after arrays written in place among its values; if one of those
        // took the same id, this call reports the duplicate.
        define(id, at, std::move(c));
    }

    // Scalars stand in the stream as bare values with no record type byte, so they are read by
    // declared type alone.
    void memberValue(MemberDecl& m) {
        std::string what = "the value of member '" + m.name + "'";
        switch (m.type) {
            case kInt32:
                m.inlineValue = in_.i32(what);
                return;
            case kSingle:
                m.inlineValue = in_.f32(what);
                return;
            case kBoolean:
                m.inlineValue = in_.boolean(what);
                return;
            default:
                break;
        }
        // An array member's value is a record. Library records may come before it and are not the
        // value, so the loop goes on until one that is.
        for (;;) {
            std::size_t at = in_.offset();
            std::uint8_t code = in_.u8(what);
            switch (static_cast<RecordType>(code)) {
                case RecordType::BinaryLibrary:
                    library();
                    continue;
                case RecordType::MemberReference:
                    m.ref = Ref{in_.i32(what), at};
                    return;
                case RecordType::ObjectNull:
                    return;
                case RecordType::ArraySinglePrimitive:
                    // An array written in place is filed like a top-level one and reached through
                    // its id, so other members may refer to it as well. Whether it fits the
                    // declared type is checked in resolveMember().
                    m.ref = Ref{primitiveArray(at), at};
                    return;
                case RecordType::ArraySingleString:
                    m.ref = Ref{stringArray(at), at};
                    return;
                default:
                    unexpected(at, code, "as " + what);
            }
        }
    }

    // Memory for length entries is reserved up front, so the caller must first check length
    // against the bytes left and the entry budget, as primitiveArray() does.
    template <typename T, typename Read>
    Value readPrimitives(std::size_t length, Read read) {
        std::vector<T> values;
        values.reserve(length);
        for (std::size_t i = 0; i < length; ++i) values.push_back(read());
        return values;
    }

    // Expects the type byte at offset at to be consumed already. The returned id lets
    // memberValue() refer to the array it has just read.
    std::int32_t primitiveArray(std::size_t at) {
        std::int32_t id = in_.i32("an array record");
        // The entry size is unknown until the type byte is read, so no minimum is given here and
        // the size check follows below.
        std::size_t length = in_.count("the array length", 0);
        std::size_t typeAt = in_.offset();
        std::uint8_t p = in_.u8("an array record");
        std::size_t size = 0;
        switch (static_cast<PrimitiveType>(p)) {
            case PrimitiveType::Boolean:
                size = 1;
                break;
            case PrimitiveType::Int32:
            case PrimitiveType::Single:
                size = 4;
                break;
            default:
                throw FormatError(typeAt, "arrays of " + primitiveName(p) + " are not supported");
        }
        // Dividing avoids an overflow in length * size. With 10 bytes left and a size of 4 the
        // quotient is 2, so a length of 3, which needs 12 bytes, is refused before any entry is
        // allocated.
        if (length > in_.remaining() / size)
            throw FormatError(at, "an array of " + to_string(length) + " " + primitiveName(p) +
                                      " entries needs " + to_string(std::uint64_t{length} * size) +
                                      " bytes, only " + to_string(in_.remaining()) + " left");
        spend(entries_, length, kMaxArrayEntries, at, "array entries");
        const std::string what = "an array entry";
        Value v;
        if (p == static_cast<std::uint8_t>(PrimitiveType::Boolean))
            v = readPrimitives<bool>(length, [&] { return in_.boolean(what); });
        else if (p == static_cast<std::uint8_t>(PrimitiveType::Int32))
            v = readPrimitives<std::int32_t>(length, [&] { return in_.i32(what); });
        else
            v = readPrimitives<float>(length, [&] { return in_.f32(what); });
        define(id, at, std::move(v));
        return id;
    }

    std::int32_t stringArray(std::size_t at) {
        std::int32_t id = in_.i32("a string array record");
        // No minimum size can be given, because a few bytes may cover many null entries; the entry
        // budget bounds the length instead.
        std::size_t length = in_.count("the array length", 0);
        spend(entries_, length, kMaxArrayEntries, at, "array entries");
        ParsedStrings strings;
        strings.length = length;
        const std::string what = "an entry of string array " + to_string(id);
        // One record can fill several entries. For a length of 5, a string, a run of 3 nulls and a
        // reference move filled to 1, 4 and 5.
        for (std::size_t filled = 0; filled < length;) {
            std::size_t entryAt = in_.offset();
            std::uint8_t code = in_.u8(what);
            StringEntry e;
            switch (static_cast<RecordType>(code)) {
                case RecordType::BinaryObjectString: {
                    std::int32_t sid = in_.i32(what);
                    e.text = in_.string(what);
                    spend(text_, e.text->size(), kMaxTextBytes, entryAt, "bytes of text");
                    // The string is also filed under its own id, so that entries of this or
                    // another array can refer to it; the entry keeps its own copy.
                    define(sid, entryAt, *e.text);
                    break;
                }
                case RecordType::MemberReference:
                    e.ref = Ref{in_.i32(what), entryAt};
                    break;
                case RecordType::ObjectNull:
                    e.nulls = 1;
                    break;
                case RecordType::ObjectNullMultiple256:
                    e.nulls = in_.u8(what);
                    break;
                case RecordType::ObjectNullMultiple: {
                    std::int32_t n = in_.i32(what);
                    // A negative count becomes 0 and meets the same refusal as a zero one, instead
                    // of turning into a huge unsigned number.
                    e.nulls = n > 0 ? static_cast<std::size_t>(n) : 0;
                    break;
                }
                default:
                    unexpected(entryAt, code, "inside a string array");
            }
            if (!e.text && !e.ref) {
                // Without this test the step below would count an empty run as one entry, and the
                // built array would come out shorter than declared.
                if (e.nulls == 0) throw FormatError(entryAt, "a run of nulls with a count below 1");
                // Keeps filled from passing length, so the subtraction cannot wrap and the loop
                // ends exactly at the declared size.
                if (e.nulls > length - filled)
                    throw FormatError(entryAt, "a run of " + to_string(e.nulls) +
                                                   " nulls overruns the array (" +
                                                   to_string(length - filled) + " entries left)");
            }
            filled += e.nulls > 0 ? e.nulls : 1;
            strings.entries.push_back(std::move(e));
        }
        define(id, at, std::move(strings));
        return id;
    }

    // A string standing as its own record; array entries reach it by reference.
    void stringObject(std::size_t at) {
        std::int32_t id = in_.i32("a string record");
        std::string text = in_.string("a string record");
        spend(text_, text.size(), kMaxTextBytes, at, "bytes of text");
        define(id, at, std::move(text));
    }

    // The returned reference stays valid while resolving, since no objects are added by then. who
    // opens the error message.
    const ParsedObject& lookup(const Ref& ref, const std::string& who) const {
        auto it = objects_.find(ref.id);
        if (it == objects_.end())
            throw FormatError(ref.offset, who + " refers to object " + to_string(ref.id) +
                                              ", which the stream never defines");
        return it->second;
    }

    StringArray resolveStrings(const ParsedStrings& parsed) {
        StringArray out;
        for (const StringEntry& e : parsed.entries) {
            if (e.text) {
                out.push_back(*e.text);
            } else if (e.ref) {
                const ParsedObject& target = lookup(*e.ref, "a string array entry");
                const auto* text = std::get_if<std::string>(&target.body);
                if (!text)
                    throw FormatError(e.ref->offset, "a string array entry refers to object " +
                                                         to_string(e.ref->id) + ", which is " +
                                                         kindOf(target.body) + ", not a string");
                // Text found in place was charged when parsed, but a reference makes another copy,
                // charged here. A lone 1 MiB string can be referenced 63 times before the 64 MiB
                // cap is full.
                spend(text_, text->size(), kMaxTextBytes, e.ref->offset, "bytes of text");
                out.push_back(*text);
            } else {
                out.insert(out.end(), e.nulls, std::nullopt);
            }
        }
        return out;
    }

    Member resolveMember(const MemberDecl& m) {
        // Starting from an empty value of the declared type lets a null array still give the right
        // typeName().
        Member out{m.name, emptyValue(m.type), false};
        if (m.inlineValue) {
            out.value = *m.inlineValue;
            return out;
        }
        // Only an array member read as a null record gets here, as scalars have an inline value.
        if (!m.ref) {
            out.null = true;
            return out;
        }
        const std::string who = "member '" + m.name + "' (" + declaredName(m.type) + ")";
        const ParsedObject& target = lookup(*m.ref, who);
        auto mismatch = [&] {
            return FormatError(m.ref->offset, who + " refers to object " + to_string(m.ref->id) +
                                                  ", which is " + kindOf(target.body));
        };
        // Copies of one array referenced twice count again: the budget is on what we build.
        if (m.type == kStringArray) {
            const auto* strings = std::get_if<ParsedStrings>(&target.body);
            if (!strings) throw mismatch();
            // Charged before the copy is made, so that an oversized result is refused without
            // being built.
            spend(resolved_, strings->length, kMaxArrayEntries, m.ref->offset, "array entries");
            out.value = resolveStrings(*strings);
            return out;
        }
        const auto* values = std::get_if<Value>(&target.body);
        // The index also tells element types apart: a Single[] member that points to an Int32[]
        // array is refused, not converted.
        if (!values || values->index() != m.type) throw mismatch();
        spend(resolved_, arrayLength(*values), kMaxArrayEntries, m.ref->offset, "array entries");
        out.value = *values;
        return out;
    }

    ClassObject resolve() {
        auto root = objects_.find(rootId_);
        // The root id follows the header's single type byte, so a missing root is reported at byte
        // 1.
        if (root == objects_.end())
            throw FormatError(1, "the header names root object " + to_string(rootId_) +
                                     ", which the stream never defines");
        // An array or string may carry the root id too, so the kind is checked; a class record
        // under another id is not picked up in its place.
        const auto* parsed = std::get_if<ParsedClass>(&root->second.body);
        if (!parsed)
            throw FormatError(root->second.offset, "the root object " + to_string(rootId_) +
                                                       " is " + kindOf(root->second.body) +
                                                       ", not a class record");
        ClassObject out;
        out.className = parsed->name;
        if (parsed->libraryId) {
            // The library may be defined after the class record, so its id is looked up only now.
            auto lib = libraries_.find(*parsed->libraryId);
            if (lib == libraries_.end())
                throw FormatError(root->second.offset, "the class record refers to library " +
                                                           to_string(*parsed->libraryId) +
                                                           ", which the stream never defines");
            out.libraryName = lib->second;
        }
        for (const MemberDecl& m : parsed->members) out.members.push_back(resolveMember(m));
        return out;
    }
};

}  // namespace

// Each call gets a fresh Parser, so no ids or budgets carry over from one stream to the next.
ClassObject read(std::span<const std::uint8_t> bytes) {
    return Parser(bytes).run();
}

}  // namespace platform::nrbf
