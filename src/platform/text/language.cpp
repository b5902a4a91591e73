/*
 * Works out which language the program runs in, from an override or from the locale environment.
 * languageFromEnvironment picks the variable that decides, and languageFromLocale reduces its
 * value to a code and looks that up in kLanguages. parseLanguage serves explicit requests and is
 * stricter: it reports an unknown value instead of mapping it to Other. deviceLanguage joins the
 * two sources, with gOverride winning whenever it is set.
 */
#include "platform/text/language.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace platform {
namespace {

struct LanguageEntry {
    Language language;
    std::string_view code;
    std::string_view name;
};

constexpr std::array<LanguageEntry, 10> kLanguages{{
    {Language::English, "en", "English"},
    {Language::Spanish, "es", "Spanish"},
    {Language::French, "fr", "French"},
    {Language::Italian, "it", "Italian"},
    {Language::German, "de", "German"},
    {Language::Portuguese, "pt", "Portuguese"},
    {Language::Russian, "ru", "Russian"},
    {Language::Chinese, "zh", "Chinese"},
    {Language::Japanese, "ja", "Japanese"},
    {Language::Korean, "ko", "Korean"},
}};

// Empty means that the environment decides; clearDeviceLanguageOverride returns to that state.
std::optional<Language> gOverride;

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The language part of a locale name: up to the first '_', '-', '.' or '@', lower-cased.
std::string languagePart(std::string_view locale) {
    // Without a separator, end is npos and substr keeps the whole name, so "de" stays "de" while
    // "pt_BR" becomes "pt".
    size_t end = locale.find_first_of("_-.@");
    return lower(locale.substr(0, end));
}

std::optional<Language> byCode(std::string_view code) {
    for (const auto& entry : kLanguages)
        if (entry.code == code) return entry.language;
    return std::nullopt;
}

}  // namespace

std::string_view languageCode(Language language) {
    for (const auto& entry : kLanguages)
        if (entry.language == language) return entry.code;
    return "";
}

std::string_view languageName(Language language) {
    for (const auto& entry : kLanguages)
        if (entry.language == language) return entry.name;
    return "Other";
}

Language languageFromLocale(std::string_view locale) {
    std::string part = languagePart(locale);
    // The encoding is already cut off here, so "C.UTF-8" arrives as "c" and is covered too.
    if (part.empty() || part == "c" || part == "posix") return Language::English;
    if (auto known = byCode(part)) return *known;
    return Language::Other;
}

Language languageFromEnvironment(const EnvironmentLookup& lookup) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        // Calling an empty std::function would throw, so a missing lookup is treated as if no
        // variable were set.
        const char* value = lookup ? lookup(name) : nullptr;
        if (value == nullptr || *value == '\0') continue;
        std::string_view text(value);
        if (std::string_view(name) == "LANGUAGE") {
            // A priority list such as "es:en"; empty entries are skipped.
            size_t start = text.find_first_not_of(':');
            // A value made only of colons names no language, so the next variable gets its turn.
            if (start == std::string_view::npos) continue;
            text = text.substr(start);
            text = text.substr(0, text.find(':'));
        }
        // The first usable variable decides even when its language is unknown: LANGUAGE "xx" with
        // LANG "es" gives Other, not Spanish.
        return languageFromLocale(text);
    }
    return Language::English;
}

Language languageFromEnvironment() {
    return languageFromEnvironment([](const char* name) { return std::getenv(name); });
}

std::optional<Language> parseLanguage(std::string_view value, std::string* error) {
    std::string whole = lower(value);
    for (const auto& entry : kLanguages)
        if (whole == lower(entry.name)) return entry.language;
    // "C" and "POSIX" have no entry in the table, so they are refused here although
    // languageFromLocale reads them as English.
    if (auto known = byCode(languagePart(value))) return known;
    if (error) {
        std::string codes;
        for (const auto& entry : kLanguages) {
            if (!codes.empty()) codes += ", ";
            codes += entry.code;
        }
        *error = "unknown language \"" + std::string(value) + "\" (expected one of " + codes +
                 ", a locale such as es_ES.UTF-8, or an English name such as Spanish)";
    }
    return std::nullopt;
}

Language deviceLanguage() {
    // The environment does not change while the game runs, so it is read once.
    static const Language fromEnvironment = languageFromEnvironment();
    // The environment is read on the first call even if an override is set, so clearing the
    // override later falls back to that first reading.
    return gOverride ? *gOverride : fromEnvironment;
}

void setDeviceLanguageOverride(Language language) {
    gOverride = language;
}

bool setDeviceLanguageOverride(std::string_view value, std::string* error) {
    auto parsed = parseLanguage(value, error);
    if (!parsed) return false;
    // Assigned only after a successful parse, so a bad value keeps the earlier override.
    gOverride = *parsed;
    return true;
}

void clearDeviceLanguageOverride() {
    gOverride.reset();
}

}  // namespace platform
