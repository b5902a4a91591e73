/*
 * Reads the language files into one sorted map per language and answers lookups from them. Loading
 * goes through the languages in index order and hands each parsed document to the code that
 * validates and stores it; a failure throws a content error that names the file, and the key where
 * there is one. Lookups do not throw for an unknown key or language: they give null or an empty
 * list, and the lookup for display tries English before giving up.
 */
#include "text/textTables.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/content.h"
#include "platform/core/content_error.h"

namespace quimby {

namespace {
constexpr float kLargestSize = 1000;  // as a widget's font size

// Does not return, so callers need no else branch after it. The key is empty when the problem
// concerns the whole file.
[[noreturn]] void fail(const std::string& file, const std::string& key,
                       const std::string& problem) {
    platform::ContentLocation at;
    at.file = file;
    at.field = key;
    platform::throwContentError(at, problem);
}

// A text is a string, or the list of its lines (a long text with line breaks, such as the
// credits, is easier to translate line by line).
bool isText(const nlohmann::json& value) {
    if (value.is_string()) return true;
    // An empty list is refused, while an empty string passes as a text.
    if (!value.is_array() || value.empty()) return false;
    for (const auto& line : value)
        if (!line.is_string()) return false;
    return true;
}

// Expects a value that isText accepted. The break goes between lines and not after the last: ["a",
// "b"] gives "a\nb", and ["a"] is the same as "a".
std::string joined(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) text += '\n';
        text += value[i].get<std::string>();
    }
    return text;
}
}  // namespace

// The first bad file throws, so a caller gets either the ten tables or none.
TextTables TextTables::load(const std::filesystem::path& folder) {
    TextTables tables;
    for (int language = 0; language < kLanguages; ++language) {
        const std::string name = std::string(kCodes[index(language)]) + ".json";
        // Messages name the file by its path in the content, whatever folder was passed.
        const std::string shown = std::string(kFolder) + "/" + name;
        std::ifstream in(folder / name);
        if (!in) fail(shown, "", "cannot read the text table (every language needs one)");
        // Exceptions are off so that bad JSON is reported by fail, with the file's name, and not
        // as the parser's own error.
        nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
        if (document.is_discarded()) fail(shown, "", "not valid JSON");
        tables.addTable(language, document, shown);
    }
    return tables;
}

// Replaces what the language had before. A bad entry throws midway and leaves the table with the
// entries read so far.
void TextTables::addTable(int language, const nlohmann::json& document, const std::string& file) {
    if (language < 0 || language >= kLanguages) fail(file, "", "no such language index");
    if (!document.is_object() || !document.contains("texts") || !document["texts"].is_object())
        fail(file, "", "a text table is an object with a \"texts\" object of key: text");
    auto& table = tables_[index(language)];
    files_[index(language)] = file;
    table.clear();
    for (const auto& [key, value] : document["texts"].items()) {
        TextEntry entry;
        // The short form carries no size, so the entry keeps 0.
        if (isText(value)) {
            entry.text = joined(value);
        } else if (value.is_object() && value.contains("text") && isText(value["text"])) {
            entry.text = joined(value["text"]);
            // Refusing unknown members turns a misspelt "size" into an error instead of a size
            // that is silently ignored.
            for (const auto& [name, _] : value.items())
                if (name != "text" && name != "size" && name != "comment")
                    fail(file, key, "unknown member \"" + name + "\" (text, size, comment)");
            if (value.contains("size")) {
                const auto& size = value["size"];
                // Both ends are allowed: 0 and 1000 pass, -1 and 1000.5 do not. The type is tested
                // first because reading a non-number would throw the library's own error.
                if (!size.is_number() || !std::isfinite(size.get<double>()) ||
                    size.get<double>() < 0 || size.get<double>() > kLargestSize)
                    fail(file, key, "\"size\" must be a number of points from 0 to 1000");
                entry.size = size.get<float>();
            }
        } else {
            fail(file, key,
                 "an entry is a text or {\"text\": text, \"size\": points}; a text is a "
                 "string or a list of strings (its lines)");
        }
        table.emplace(key, std::move(entry));
    }
}

std::shared_ptr<const TextTables> TextTables::of(platform::Content& content) {
    return content.cached<const TextTables>(std::string(kFolder), [&] {
        return std::make_shared<const TextTables>(load(content.resolve(kFolder)));
    });
}

bool TextTables::has(std::string_view key) const {
    return find(0, key) != nullptr;
}

// The pointer leads into the table itself, so it holds only while this object lives and the
// language is not loaded again.
const TextEntry* TextTables::find(int language, std::string_view key) const {
    if (language < 0 || language >= kLanguages) return nullptr;
    const auto& table = tables_[index(language)];
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

// A key absent from Japanese (8) gives the English entry, and so does an index outside 0 to 9. An
// entry that is present but empty counts as the language's own.
const TextEntry* TextTables::shown(int language, std::string_view key) const {
    if (const TextEntry* own = find(language, key)) return own;
    return find(0, key);
}

std::vector<std::string> TextTables::keys(int language) const {
    std::vector<std::string> out;
    if (language < 0 || language >= kLanguages) return out;
    for (const auto& [key, _] : tables_[index(language)]) out.push_back(key);
    return out;
}

}  // namespace quimby
