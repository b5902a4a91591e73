// savetool dump FILE         prints the save record as one JSON object, fields in stored order
// savetool write JSON FILE   writes a save file from such an object
// Exit codes: 0 done, 1 bad input or failed write, 2 wrong usage.
#include <cstdio>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "core/playerData.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/storage_error.h"

namespace {

namespace nrbf = platform::nrbf;

// Floats kept as floats, so a time of 12.3 prints as 12.3 and reads back bit for bit.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

// 16 MiB, the limit passed to every file read here, for saves and JSON alike.
constexpr std::size_t kMaxInputBytes = 16u << 20;

// Not derived from std::exception, so main needs a separate handler for it. The message is
// complete when thrown, with file and field already named.
struct InputError {
    std::string message;
};

// Picks the JSON form by the type held in the variant. fromJson is the reverse and must accept
// whatever this produces.
Json toJson(const nrbf::Value& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            // Entries may be unset, which the library can't be left to convert: an unset one
            // becomes null, so it stays distinct from an empty text.
            if constexpr (std::is_same_v<T, nrbf::StringArray>) {
                Json array = Json::array();
                for (const auto& s : v) array.push_back(s ? Json(*s) : Json(nullptr));
                return array;
            } else if constexpr (std::is_same_v<T, nrbf::BoolArray>) {
                Json array = Json::array();
                // Taken as a plain bool, since std::vector<bool> hands out proxy objects instead
                // of references.
                for (bool b : v) array.push_back(b);
                return array;
            } else {
                // Single values and the number arrays convert directly.
                return Json(v);
            }
        },
        value);
}

// The parser stores non-negative whole numbers as unsigned and negative ones as signed, so each
// kind has its own range test. is_number_integer is true for both, hence the extra exclusion.
// 2147483648 fails the first test by range and the second by kind, and so reaches the throw.
// Fractions are refused, even 3.0.
std::int32_t toInt32(const Json& j, const std::string& where) {
    if (j.is_number_unsigned() &&
        j.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(j.get<std::uint64_t>());
    if (j.is_number_integer() && !j.is_number_unsigned() &&
        j.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
        j.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(j.get<std::int64_t>());
    throw InputError{where + " must be a 32-bit integer, not " + j.dump()};
}

// Whole numbers are accepted too, so an edited file may say 12 instead of 12.0. Booleans don't
// count as numbers and are refused.
float toFloat(const Json& j, const std::string& where) {
    if (j.is_number_float()) return j.get<float>();
    if (j.is_number_integer()) return static_cast<float>(j.get<std::int64_t>());
    if (j.is_number_unsigned()) return static_cast<float>(j.get<std::uint64_t>());
    throw InputError{where + " must be a number, not " + j.dump()};
}

bool toBool(const Json& j, const std::string& where) {
    if (!j.is_boolean()) throw InputError{where + " must be true or false, not " + j.dump()};
    return j.get<bool>();
}

// Converts entry by entry and extends the location text, so an error reads like "field 'medals'
// entry 1 must be true or false". The length is not compared with anything; an empty array is
// accepted.
template <typename T, typename Convert>
std::vector<T> toArray(const Json& j, const std::string& where, Convert convert) {
    if (!j.is_array()) throw InputError{where + " must be an array, not " + j.dump()};
    std::vector<T> out;
    for (std::size_t i = 0; i < j.size(); ++i)
        out.push_back(convert(j[i], where + " entry " + std::to_string(i)));
    return out;
}

// Fills a value of the same type as `like` from JSON.
nrbf::Value fromJson(const Json& j, const nrbf::Value& like, const std::string& where) {
    // The numbers are positions in the nrbf::Value variant, so reordering its alternatives means
    // changing this switch. Any type beyond the first six is treated as an array of texts.
    switch (like.index()) {
        case 0:
            return toInt32(j, where);
        case 1:
            return toFloat(j, where);
        case 2:
            return toBool(j, where);
        case 3:
            return toArray<bool>(j, where, toBool);
        case 4:
            return toArray<std::int32_t>(j, where, toInt32);
        case 5:
            return toArray<float>(j, where, toFloat);
        default:
            return toArray<std::optional<std::string>>(
                j, where, [](const Json& e, const std::string& w) -> std::optional<std::string> {
                    // Null means an unset entry, as printed by toJson.
                    if (e.is_null()) return std::nullopt;
                    if (!e.is_string())
                        throw InputError{w + " must be a string or null, not " + e.dump()};
                    return e.get<std::string>();
                });
    }
}

std::string readText(const std::string& path) {
    std::vector<std::uint8_t> bytes = platform::readFileBytes(path, kMaxInputBytes);
    return std::string(bytes.begin(), bytes.end());
}

int dump(const std::string& file) {
    std::vector<std::uint8_t> bytes = platform::readFileBytes(file, kMaxInputBytes);
    quimby::playerData data;
    // Decoding sees only bytes, so its errors lack the file name and get it here. The read stays
    // outside the try, as its errors carry the name already.
    try {
        data = quimby::decodePlayerData(bytes);
    } catch (const platform::StorageError& e) {
        throw InputError{file + ": " + e.what()};
    }
    // The ordered map keeps insertion order, which puts the fields in the order of the record.
    Json out = Json::object();
    for (const nrbf::Member& m : quimby::toSaveRecord(data).members) out[m.name] = toJson(m.value);
    // Texts that are not UTF-8 are shown with replacement characters rather than refused.
    std::cout << out.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
    return 0;
}

int write(const std::string& jsonFile, const std::string& file) {
    Json in;
    try {
        in = Json::parse(readText(jsonFile));
    } catch (const Json::exception& e) {
        // Only parse errors are caught here; a file that can't be read raises a StorageError,
        // which passes on to main.
        throw InputError{jsonFile + ": not valid JSON: " + e.what()};
    }
    if (!in.is_object()) throw InputError{jsonFile + ": expected one JSON object of save fields"};
    // A default record serves as the template: it supplies the field names, their order and their
    // types, and every value is then replaced.
    nrbf::ClassObject record = quimby::toSaveRecord(quimby::playerData{});
    for (nrbf::Member& m : record.members) {
        auto it = in.find(m.name);
        if (it == in.end()) throw InputError{jsonFile + ": field '" + m.name + "' is missing"};
        // The old value is passed only for its type, then overwritten by the converted one.
        m.value = fromJson(*it, m.value, jsonFile + ": field '" + m.name + "'");
    }
    // The loop above looks up known names only, so a second pass over the input is needed to catch
    // a misspelt or extra field.
    for (const auto& item : in.items())
        if (record.find(item.key()) == nullptr)
            throw InputError{jsonFile + ": '" + item.key() + "' is not a field of the save"};
    // Reached only when every field has passed, so bad input leaves an existing save untouched.
    platform::writeFileAtomically(file, quimby::encodePlayerData(quimby::fromSaveRecord(record)));
    return 0;
}

// Goes to stderr, keeping stdout for JSON that may be redirected into a file.
int usage() {
    std::cerr << "usage: savetool dump FILE\n"
                 "       savetool write JSON FILE\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // The argument count must match exactly; "dump" without a file, or with two, ends in the
        // usage text and exit code 2.
        if (args.size() == 2 && args[0] == "dump") return dump(args[1]);
        if (args.size() == 3 && args[0] == "write") return write(args[1], args[2]);
        return usage();
    } catch (const InputError& e) {
        std::cerr << "savetool: " << e.message << "\n";
    } catch (const platform::StorageError& e) {  // these name the file already
        std::cerr << "savetool: " << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "savetool: " << e.what() << "\n";
    }
    // Every handler above falls through to here, which gives all failures after correct usage the
    // same exit code.
    return 1;
}
