/*
 * Loads the achievement catalog from two kinds of source: the real content folder of the source
 * tree, and small JSON documents written here that must be refused. The first test ties the
 * shipped data to a fixed list of setting names and checks that both lookups agree. The second
 * passes broken documents to fromJson under the name "ach.json" and checks how the ContentError
 * text begins. Neither test needs a world or a running service.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/content.h"

#include <nlohmann/json.hpp>
#include "platform/core/content_error.h"
#include "platform/services/achievement_catalog.h"

namespace {

using platform::AchievementCatalog;

TEST(AchievementCatalogTest, GameContentListsTheSixteenAchievements) {
    platform::Content content(std::string(QUIMBY_SOURCE_DIR) + "/content");
    AchievementCatalog catalog = AchievementCatalog::load(content);
    // This list has to change together with the shipped catalog: an achievement added there fails
    // the size check below even though the names here are still found.
    const char* settings[] = {
        "achPlatinum",   "achFiveWatermelons", "achAllMedals",   "achAllGems",
        "achGemTierAny", "achGemTierAll",      "achAllTotems",   "achFullCompletion",
        "achNewOutfit",  "achWitchDefeated",   "achSecretLevel", "achSecretLevelSkin",
        "achPartner",    "achChestOne",        "achChestTwo",    "achDeaths99"};
    EXPECT_EQ(catalog.all().size(), std::size(settings));
    for (const char* setting : settings) {
        SCOPED_TRACE(setting);
        const platform::AchievementDefinition* def = catalog.findBySetting(setting);
        // Fatal, because def is dereferenced on the next lines; the trace above tells which name
        // was missing.
        ASSERT_NE(def, nullptr);
        // Compares addresses, so both lookups must lead to the same stored object and not to an
        // equal copy. Two settings sharing one id would fail here too.
        EXPECT_EQ(catalog.findById(def->id), def);
        // A totalSteps of 0 is what an entry without that field ends up with. A document may not
        // write the 0 itself: the test below expects that to be refused.
        EXPECT_EQ(def->totalSteps, std::string(setting) == "achPlatinum" ? 15 : 0);
    }
    EXPECT_FALSE(catalog.signInFails());
}

TEST(AchievementCatalogTest, BadDocumentsNameTheFileTheEntryAndTheProblem) {
    struct Case {
        const char* document;
        const char* message;
    };
    // The expected texts also fix the order of the checks. An entry is named by its index, as in
    // achievements[0], until its setting is known, and by the setting from then on. The entry with
    // just an id lacks three fields, and the missing setting is the one reported.
    const Case cases[] = {
        {R"([])", "ach.json: expected an object with an \"achievements\" array"},
        {R"({"achievements": {}})", "ach.json: expected an object with an \"achievements\" array"},
        {R"({"achievements": [], "extra": 1})", "ach.json: unknown key 'extra'"},
        {R"({"achievements": [], "signInFails": "no"})",
         "ach.json: field 'signInFails': must be true or false"},
        {R"({"achievements": [3]})",
         "ach.json: achievements[0]: each achievement must be an object"},
        {R"({"achievements": [{"id": "x"}]})",
         "ach.json: achievements[0]: field 'setting' is missing"},
        {R"({"achievements": [{"setting": "a", "title": "T", "description": "D"}]})",
         "ach.json: achievement 'a': field 'id' is missing"},
        {R"({"achievements": [{"setting": "a", "id": "", "title": "T", "description": "D"}]})",
         "ach.json: achievement 'a': field 'id' must be a non-empty string"},
        {R"({"achievements": [{"setting": "a", "id": "x", "title": 5, "description": "D"}]})",
         "ach.json: achievement 'a': field 'title' must be a non-empty string"},
        {R"({"achievements": [{"setting": "a", "id": "x", "title": "T"}]})",
         "ach.json: achievement 'a': field 'description' is missing"},
        {R"({"achievements": [{"setting": "a", "id": "x", "title": "T", "description": "D", "steps": 2}]})",
         "ach.json: achievement 'a': unknown key 'steps'"},
        {R"({"achievements": [{"setting": "a", "id": "x", "title": "T", "description": "D", "totalSteps": 0}]})",
         "ach.json: achievement 'a': field 'totalSteps' must be an integer from 1 to"},
        {R"({"achievements": [{"setting": "a", "id": "x", "title": "T", "description": "D", "totalSteps": 1.5}]})",
         "ach.json: achievement 'a': field 'totalSteps' must be an integer from 1 to"},
        {R"({"achievements": [{"setting": "a", "id": "x", "title": "T", "description": "D"},
                              {"setting": "a", "id": "y", "title": "T", "description": "D"}]})",
         "ach.json: achievement 'a': the setting is listed twice"},
        {R"({"achievements": [{"setting": "a", "id": "x", "title": "T", "description": "D"},
                              {"setting": "b", "id": "x", "title": "T", "description": "D"}]})",
         "ach.json: achievement 'b': field 'id': 'x' is already used by another achievement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        try {
            AchievementCatalog::fromJson(nlohmann::json::parse(c.document), "ach.json");
            // Reached when fromJson returns normally; a refusal jumps straight to the handler.
            ADD_FAILURE() << "accepted";
        } catch (const platform::ContentError& e) {
            // With a start position of 0, rfind can match at the very beginning or not at all, so
            // this is a "starts with" test. The rest of the message stays free, which lets the
            // totalSteps cases stop at "from 1 to" without repeating the upper limit.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

}  // namespace
