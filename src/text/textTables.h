#pragma once
// The game's texts, one table per language (content/text/lang/<code>.json), keyed by a text
// key. A translator edits one file; every localised text of the content names its key and
// gets its ten texts and sizes from here when it is loaded. English is the reference table:
// a key exists when English has it. A key another language lacks shows the English text (the
// content check reports it).
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {
class Content;
}

namespace quimby {

struct TextEntry {
    std::string text;
    float size = 0;  // points; 0 keeps the widget's own size
};

class TextTables {
  public:
    static constexpr int kLanguages = 10;
    // File codes by language index (the game manager's idioma).
    static constexpr std::array<std::string_view, kLanguages> kCodes = {
        "en", "es", "fr", "it", "de", "pt", "ru", "zh", "ja", "ko"};
    static constexpr std::string_view kFolder = "text/lang";

    // Reads the ten tables of a folder. Throws ContentError naming the file (and the key) for
    // a missing or unreadable file, bad JSON or a bad entry.
    static TextTables load(const std::filesystem::path& folder);
    // One table's document; `file` names it in messages.
    void addTable(int language, const nlohmann::json& document, const std::string& file);
    // The tables of the content folder, read once and kept.
    static std::shared_ptr<const TextTables> of(platform::Content& content);

    bool has(std::string_view key) const;  // in the English table
    // The entry of a key in a language (null when that table lacks it).
    const TextEntry* find(int language, std::string_view key) const;
    // The entry shown: the language's own, else the English one (null for an unknown key).
    const TextEntry* shown(int language, std::string_view key) const;
    // Every key of a language's table, sorted.
    std::vector<std::string> keys(int language) const;
    // The file a language's table came from.
    const std::string& file(int language) const { return files_[index(language)]; }

  private:
    static std::size_t index(int language) { return static_cast<std::size_t>(language); }
    std::array<std::map<std::string, TextEntry, std::less<>>, kLanguages> tables_;
    std::array<std::string, kLanguages> files_;
};

}  // namespace quimby
