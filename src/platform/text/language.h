#pragma once
// The device language: read from the POSIX locale environment, or forced by the command line
// (--language). Only the language part of a locale matters ("es_ES.UTF-8" is Spanish).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The languages the texts exist in, in a fixed order (the values are stable), plus Other for a
// device language that is none of them.
enum class Language {
    English,
    Spanish,
    French,
    Italian,
    German,
    Portuguese,
    Russian,
    Chinese,
    Japanese,
    Korean,
    Other,
};

// ISO 639-1 code ("en", "es", ...); "" for Other.
std::string_view languageCode(Language language);
// English name ("English", "Spanish", ...; "Other").
std::string_view languageName(Language language);

// The language of a POSIX locale name: "es_ES.UTF-8", "pt_BR", "de", "zh_CN.GB2312@x", "ja-JP".
// "C", "POSIX", "C.UTF-8" and "" are English; a well-formed but unknown language is Other;
// anything that is not a locale name at all is Other too (the environment is not ours to
// reject).
Language languageFromLocale(std::string_view locale);

// Reads LANGUAGE (its first entry of a colon list), LC_ALL, LC_MESSAGES and LANG in that
// priority; the first one set and non-empty decides. Nothing set means English. The lookup is
// injectable so that tests need not touch the process environment.
using EnvironmentLookup = std::function<const char*(const char* name)>;
Language languageFromEnvironment(const EnvironmentLookup& lookup);
Language languageFromEnvironment();  // the process environment

// Parses the --language value: an ISO code of the ten languages ("es", "ja"), a locale name
// of one of them ("es_ES.UTF-8") or an English name ("spanish"), case-insensitively.
// Anything else gives nullopt and, if asked, a message listing the accepted codes.
std::optional<Language> parseLanguage(std::string_view value, std::string* error = nullptr);

// The device language: the override when one is set, else the environment's (read once).
Language deviceLanguage();
void setDeviceLanguageOverride(Language language);
// Parses with parseLanguage; on failure the override is left as it was.
bool setDeviceLanguageOverride(std::string_view value, std::string* error = nullptr);
void clearDeviceLanguageOverride();

}  // namespace platform
