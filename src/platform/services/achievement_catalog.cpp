/*
 * Turns the catalog document into a checked list of achievements and looks entries up in it.
 * load() passes the parsed content file to fromJson(), which checks the top level, has
 * parseEntry() check the fields of each array element, and then compares the entry with those
 * before it. The first problem ends the whole load, because fail() throws and the partly filled
 * catalog is discarded.
 */
#include "platform/services/achievement_catalog.h"

#include <nlohmann/json.hpp>

#include <set>

#include "platform/core/content.h"
#include "platform/core/content_error.h"

namespace platform {

namespace {

constexpr int kMaxSteps = 100000;

[[noreturn]] void fail(const std::string& file, const std::string& where,
                       const std::string& problem) {
    throw ContentError(file + ": " + (where.empty() ? "" : where + ": ") + problem);
}

// An optional field with a misspelt key would otherwise just keep its default, so "totalStep" is
// refused here instead of quietly making the achievement non-incremental. A "comment" key is
// accepted in both kinds of object.
void checkKeys(const nlohmann::json& object, const std::set<std::string>& allowed,
               const std::string& file, const std::string& where) {
    for (const auto& [key, value] : object.items())
        if (key != "comment" && !allowed.contains(key))
            fail(file, where, "unknown key '" + key + "'");
}

std::string requireText(const nlohmann::json& entry, const char* key, const std::string& file,
                        const std::string& where) {
    auto it = entry.find(key);
    if (it == entry.end()) fail(file, where, std::string("field '") + key + "' is missing");
    // The type test has to come first, since get_ref throws the JSON library's own error on a
    // non-string, without the file and entry that fail() adds.
    if (!it->is_string() || it->get_ref<const std::string&>().empty())
        fail(file, where, std::string("field '") + key + "' must be a non-empty string");
    return it->get<std::string>();
}

AchievementDefinition parseEntry(const nlohmann::json& entry, std::size_t index,
                                 const std::string& file) {
    std::string where = "achievements[" + std::to_string(index) + "]";
    if (!entry.is_object()) fail(file, where, "each achievement must be an object");
    // Name the entry by its setting as soon as it is known, so the author finds it at once.
    AchievementDefinition def;
    def.setting = requireText(entry, "setting", file, where);
    where = "achievement '" + def.setting + "'";
    checkKeys(entry, {"setting", "id", "title", "description", "totalSteps"}, file, where);
    def.id = requireText(entry, "id", file, where);
    def.title = requireText(entry, "title", file, where);
    def.description = requireText(entry, "description", file, where);
    if (auto it = entry.find("totalSteps"); it != entry.end()) {
        // The range is tested as long long so that a large value is refused before it is narrowed
        // to int below. A value written as 5.0 is a float to the JSON library and is refused too.
        // So is 0, which in the definition means not incremental; leaving the field out says that.
        if (!it->is_number_integer() || it->get<long long>() < 1 ||
            it->get<long long>() > kMaxSteps)
            fail(file, where,
                 "field 'totalSteps' must be an integer from 1 to " + std::to_string(kMaxSteps));
        def.totalSteps = it->get<int>();
    }
    return def;
}

}  // namespace

AchievementCatalog AchievementCatalog::fromJson(const nlohmann::json& document,
                                                const std::string& file) {
    if (!document.is_object()) fail(file, "", "expected an object with an \"achievements\" array");
    checkKeys(document, {"achievements", "signInFails"}, file, "");
    AchievementCatalog catalog;
    if (auto it = document.find("signInFails"); it != document.end()) {
        if (!it->is_boolean()) fail(file, "field 'signInFails'", "must be true or false");
        catalog.signInFails_ = it->get<bool>();
    }
    auto list = document.find("achievements");
    // An empty array passes and gives an empty catalog.
    if (list == document.end() || !list->is_array())
        fail(file, "", "expected an object with an \"achievements\" array");
    std::set<std::string> settings, ids;
    for (std::size_t i = 0; i < list->size(); ++i) {
        AchievementDefinition def = parseEntry((*list)[i], i, file);
        std::string where = "achievement '" + def.setting + "'";
        // insert().second is false for a repeated value. Both names must be unique because the
        // lookups return the first match, and saved progress is keyed by id, so two entries
        // sharing one would share progress.
        if (!settings.insert(def.setting).second) fail(file, where, "the setting is listed twice");
        if (!ids.insert(def.id).second)
            fail(file, where,
                 "field 'id': '" + def.id + "' is already used by another achievement");
        catalog.entries_.push_back(std::move(def));
    }
    return catalog;
}

AchievementCatalog AchievementCatalog::load(Content& content) {
    return fromJson(*content.document(kFile), kFile);
}

// The pointer leads into entries_, so it is valid only while this catalog exists and its list is
// unchanged.
const AchievementDefinition* AchievementCatalog::findById(std::string_view id) const {
    for (const auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

const AchievementDefinition* AchievementCatalog::findBySetting(std::string_view setting) const {
    for (const auto& e : entries_)
        if (e.setting == setting) return &e;
    return nullptr;
}

}  // namespace platform
