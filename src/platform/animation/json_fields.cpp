/*
 * Reads typed values out of one JSON object and throws AnimationError with a message that says
 * where the trouble is. The typed readers fetch through required() or optional(), and both note
 * each key found in read_. Once a caller has asked for all it knows, finish() compares the object
 * with read_ and rejects what is left over, so it has to come last. element() makes a reader for a
 * nested object, which keeps its own list of read keys. Text usually comes in through
 * readTextFile() and parseJsonText().
 */
#include "platform/animation/json_fields.h"

#include "platform/animation/animation_error.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::animation_detail {

using nlohmann::json;

namespace {

// Whole numbers are tested first because is_number() is true for them as well.
std::string typeName(const json& v) {
    if (v.is_number_integer()) return "a whole number";
    if (v.is_number()) return "a number";
    return std::string("a ") + v.type_name();
}

}  // namespace

std::string inQuotes(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// value_ is a reference, so the JSON value must outlive this reader. The names are set before the
// body runs, which lets fail() use them here.
JsonFields::JsonFields(const json& value, std::string source, std::string item)
    : value_(value), source_(std::move(source)), item_(std::move(item)) {
    if (!value_.is_object()) fail("must be a JSON object, not " + typeName(value_));
}

// Does not count as reading: a key only tested here is still unknown to finish().
bool JsonFields::has(std::string_view key) const {
    return value_.contains(key);
}

const json* JsonFields::optional(std::string_view key) {
    auto it = value_.find(key);
    if (it == value_.end()) return nullptr;
    // Noted once, however often the key is read. Absent keys need no note, since finish() walks
    // only the keys that are present.
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
    return &*it;
}

const json& JsonFields::required(std::string_view key) {
    const json* v = optional(key);
    if (!v) fail("the field " + inQuotes(key) + " is missing");
    return *v;
}

float JsonFields::asNumber(const json& v, std::string_view key) const {
    if (!v.is_number()) fail(key, "must be a number, not " + typeName(v));
    double d = v.get<double>();
    // Checked before the cast, as converting a double beyond float's range is undefined. 1e39 is
    // finite as a double but fails here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        fail(key, "is out of range");
    return static_cast<float>(d);
}

int JsonFields::asInteger(const json& v, std::string_view key) const {
    // The JSON type decides, not the value: 3 passes, 3.0 is stored as floating point and fails.
    if (!v.is_number_integer()) fail(key, "must be a whole number, not " + typeName(v));
    // Large unsigned values need their own test: read as int64, 18446744073709551615 would turn
    // into -1 and pass the range check below.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            fail(key, "is out of range");
        return static_cast<int>(u);
    }
    auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        fail(key, "is out of range");
    return static_cast<int>(i);
}

float JsonFields::number(std::string_view key) {
    return asNumber(required(key), key);
}

std::optional<float> JsonFields::optionalNumber(std::string_view key) {
    const json* v = optional(key);
    if (!v) return std::nullopt;
    return asNumber(*v, key);
}

int JsonFields::integer(std::string_view key) {
    return asInteger(required(key), key);
}

bool JsonFields::boolean(std::string_view key, bool fallback) {
    const json* v = optional(key);
    // The fallback stands in for an absent key only; a key present with null fails on the next
    // line.
    if (!v) return fallback;
    if (!v->is_boolean()) fail(key, "must be true or false, not " + typeName(*v));
    return v->get<bool>();
}

std::string JsonFields::string(std::string_view key) {
    const json& v = required(key);
    if (!v.is_string()) fail(key, "must be a string, not " + typeName(v));
    return v.get<std::string>();
}

std::optional<std::string> JsonFields::optionalString(std::string_view key) {
    const json* v = optional(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) fail(key, "must be a string, not " + typeName(*v));
    return v->get<std::string>();
}

const json& JsonFields::array(std::string_view key) {
    const json& v = required(key);
    if (!v.is_array()) fail(key, "must be an array, not " + typeName(v));
    return v;
}

const json* JsonFields::optionalArray(std::string_view key) {
    const json* v = optional(key);
    if (v && !v->is_array()) fail(key, "must be an array, not " + typeName(*v));
    return v;
}

void JsonFields::finish() const {
    for (auto it = value_.begin(); it != value_.end(); ++it) {
        if (it.key() == "comment") continue;  // a note for whoever edits the file
        if (std::find(read_.begin(), read_.end(), it.key()) == read_.end())
            fail("unknown field " + inQuotes(it.key()));
    }
}

// Builds "<source>: <item>: <problem>", leaving out the item when it is empty, and always throws.
void JsonFields::fail(std::string_view problem) const {
    std::string message = source_ + ": ";
    if (!item_.empty()) message += item_ + ": ";
    message += problem;
    throw AnimationError(message);
}

void JsonFields::fail(std::string_view key, std::string_view problem) const {
    fail("the field " + inQuotes(key) + " " + std::string(problem));
}

JsonFields JsonFields::element(const json& value, std::string_view key, std::size_t index) const {
    std::string name = std::string(key) + "[" + std::to_string(index) + "]";
    // Names nest: item "states[2]" with key "events" and index 0 gives "states[2]: events[0]".
    return JsonFields(value, source_, item_.empty() ? name : item_ + ": " + name);
}

json parseJsonText(std::string_view text, const std::string& source) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {  // a syntax error, or a number like 1e999
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        std::string what = e.what();
        auto pos = what.find("] ");
        throw AnimationError(source + ": not valid JSON: " +
                             (pos == std::string::npos ? what : what.substr(pos + 2)));
    }
}

}  // namespace platform::animation_detail

#include <fstream>
#include <sstream>

namespace platform::animation_detail {

std::string readTextFile(const std::string& path) {
    return readTextFile(path, path);
}

std::string readTextFile(const std::string& path, const std::string& shownName) {
    // Binary mode keeps the bytes as they are, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AnimationError(shownName + ": cannot open the file");
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it comes back as an empty string and
    // not as an error.
    text << in.rdbuf();
    if (in.bad()) throw AnimationError(shownName + ": cannot read the file");
    return text.str();
}

}  // namespace platform::animation_detail
