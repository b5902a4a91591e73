#pragma once
// Strict reading of one JSON object of an animation file: typed fields, and an error for any
// key nobody asked for, so that a misspelt field fails instead of silently taking a default.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::animation_detail {

class JsonFields {
  public:
    // `item` names the object in messages ("states[2] 'walk'"); empty for the file's root.
    JsonFields(const nlohmann::json& value, std::string source, std::string item);

    const std::string& source() const { return source_; }
    const std::string& item() const { return item_; }
    void rename(std::string item) { item_ = std::move(item); }

    bool has(std::string_view key) const;
    const nlohmann::json& required(std::string_view key);
    const nlohmann::json* optional(std::string_view key);

    float number(std::string_view key);
    std::optional<float> optionalNumber(std::string_view key);
    int integer(std::string_view key);
    bool boolean(std::string_view key, bool fallback);
    std::string string(std::string_view key);
    std::optional<std::string> optionalString(std::string_view key);
    const nlohmann::json& array(std::string_view key);
    const nlohmann::json* optionalArray(std::string_view key);

    // Fails on every key that was not read, except "comment".
    void finish() const;

    [[noreturn]] void fail(std::string_view problem) const;
    [[noreturn]] void fail(std::string_view key, std::string_view problem) const;

    // Reads an element of an array field as an object, named "<item>: <key>[<index>]".
    JsonFields element(const nlohmann::json& value, std::string_view key, std::size_t index) const;

    // Helpers for values that were fetched with required()/optional().
    float asNumber(const nlohmann::json& value, std::string_view key) const;
    int asInteger(const nlohmann::json& value, std::string_view key) const;

  private:
    const nlohmann::json& value_;
    std::string source_;
    std::string item_;
    std::vector<std::string> read_;
};

// Parses a whole file's text; a syntax error names the file and the place.
nlohmann::json parseJsonText(std::string_view text, const std::string& source);

// "'text'" quoted for messages.
std::string inQuotes(std::string_view text);

}  // namespace platform::animation_detail

namespace platform::animation_detail {

// The whole text of a file; fails naming the file (as `shownName`) when it cannot be read.
std::string readTextFile(const std::string& path);
std::string readTextFile(const std::string& path, const std::string& shownName);

}  // namespace platform::animation_detail
