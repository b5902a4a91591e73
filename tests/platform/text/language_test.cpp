/*
 * Checks how a language is chosen from environment variables, from text given by the user, and
 * from an override that beats the environment. The environment function takes a lookup callback,
 * so the tests supply their own variables and leave the real ones alone. The override is global
 * state that persists between calls, so the test that sets it must also clear it.
 */
#include "platform/text/language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace platform {
namespace {

struct EnvCase {
    // A variable that is absent and one that is set but empty are separate cases.
    std::map<std::string, std::string> env;
    Language expected;
};

// LANGUAGE is asked first, then LC_ALL, LC_MESSAGES and LANG. Empty values are passed over, as are
// empty entries in the colon-separated LANGUAGE list, so ":pt_PT:en" gives Portuguese. A value of
// C counts as an answer: LC_ALL=C gives English even when LANG is es_ES.
TEST(Language, FromEnvironmentInPriorityOrder) {
    const EnvCase cases[] = {
        {{{"LANG", "es_ES.UTF-8"}}, Language::Spanish},
        {{{"LANG", "pt_BR"}}, Language::Portuguese},
        {{{"LANG", "ja_JP.eucJP"}}, Language::Japanese},
        {{{"LANG", "zh_CN.GB2312"}}, Language::Chinese},
        {{{"LANG", "ko-KR"}}, Language::Korean},
        {{{"LANG", "de_DE@euro"}}, Language::German},
        {{{"LANG", "ru"}}, Language::Russian},
        {{{"LANG", "nl_NL.UTF-8"}}, Language::Other},
        {{{"LANG", "C"}}, Language::English},
        {{{"LANG", "POSIX"}}, Language::English},
        {{{"LANG", "C.UTF-8"}}, Language::English},
        {{{"LANG", ""}}, Language::English},
        {{}, Language::English},
        {{{"LANG", "es_ES"}, {"LC_MESSAGES", "fr_FR"}}, Language::French},
        {{{"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "it_IT"}}, Language::Italian},
        {{{"LC_ALL", "it_IT"}, {"LANGUAGE", "de:en"}}, Language::German},
        {{{"LC_ALL", "C"}, {"LANG", "es_ES"}}, Language::English},
        {{{"LANGUAGE", ""}, {"LANG", "es_ES"}}, Language::Spanish},
        {{{"LANGUAGE", ":pt_PT:en"}}, Language::Portuguese},
        {{{"LANGUAGE", "::"}, {"LANG", "ko_KR"}}, Language::Korean},
    };
    for (const auto& c : cases) {
        // Returns null for a missing name, as getenv does. The pointer refers to a string in the
        // case table, which outlives the call.
        auto lookup = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(languageFromEnvironment(lookup), c.expected)
            << (c.env.empty() ? "(empty)" : c.env.begin()->first + "=" + c.env.begin()->second);
    }
}

TEST(Language, ParseFlagAcceptsCodesLocalesAndNames) {
    const std::pair<const char*, Language> good[] = {
        {"es", Language::Spanish},      {"ja", Language::Japanese},
        {"EN", Language::English},      {"pt_BR.UTF-8", Language::Portuguese},
        {"zh-TW", Language::Chinese},   {"Korean", Language::Korean},
        {"russian", Language::Russian},
    };
    for (const auto& [text, language] : good) EXPECT_EQ(parseLanguage(text), language) << text;
    // Stricter than the environment: C and nl are refused here, though as LANG they give English
    // and Other. Prefixes and longer forms such as e and esp are refused too.
    for (const char* bad : {"", "xx", "esp", "C", "nl", "e", "español"}) {
        std::string error;
        EXPECT_FALSE(parseLanguage(bad, &error)) << bad;
        EXPECT_NE(error.find("expected one of en, es"), std::string::npos) << error;
    }
}

TEST(Language, OverrideWinsUntilCleared) {
    std::string error;
    EXPECT_TRUE(setDeviceLanguageOverride("ko", &error));
    EXPECT_EQ(deviceLanguage(), Language::Korean);
    EXPECT_FALSE(setDeviceLanguageOverride("klingon", &error));
    // A rejected override must leave the earlier one in force.
    EXPECT_EQ(deviceLanguage(), Language::Korean);
    clearDeviceLanguageOverride();
    // Compared with the real environment rather than a fixed language, so the result does not
    // depend on the machine.
    EXPECT_EQ(deviceLanguage(), languageFromEnvironment());
}

TEST(Language, CodesAndNames) {
    EXPECT_EQ(languageCode(Language::German), "de");
    EXPECT_EQ(languageName(Language::Chinese), "Chinese");
    EXPECT_EQ(languageCode(Language::Other), "");
    // The loop relies on the parseable languages being numbered from 0 with Korean last. Other has
    // no code that parses back, so it must stay outside that range.
    for (int i = 0; i <= static_cast<int>(Language::Korean); ++i) {
        auto language = static_cast<Language>(i);
        EXPECT_EQ(parseLanguage(languageCode(language)), language);
        EXPECT_EQ(parseLanguage(languageName(language)), language);
    }
}

}  // namespace
}  // namespace platform
