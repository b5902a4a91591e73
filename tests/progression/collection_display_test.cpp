// What the menu's level buttons and totem icons show of the progress: watermelon, medal, tier
// badge, record time, the all-collected star and the world's totem.
#include <string>
#include <vector>

#include "menu_buttons_fixture.h"

#include "platform/text/html_color.h"
#include "platform/ui/text.h"

namespace menutest {
namespace {

using nlohmann::json;

// The order matters: from the lowest tier to the highest. displays() lists the badges in it, and
// the tier test matches them by index, so a new order here must be made there too.
const char* const kBadges[] = {"Bronce", "Plata", "Oro", "Platino", "Max"};

// A level button's displays for level 3, every picture shown and every badge on at first.
json displays(float tiempoRecord) {
    json badges = json::array(), ids = json::array();
    for (const char* badge : kBadges) {
        // Each badge's id is written twice, on the child and in the "timers" list, and that shared
        // id is what links the two: "badgeOro" in the list means the child named "Oro".
        badges.push_back({{"name", badge}, {"id", std::string("badge") + badge}});
        ids.push_back(std::string("badge") + badge);
    }
    // The ids "melon", "medal" and "record" tie the component's fields to the children below. The
    // record starts as "--", so any time read later, even "00:00", must have been written by the
    // code.
    return {{"name", "Level"},
            {"components",
             {{{"type", "collectiblesStuff"},
               {"numCollectibles", 3},
               {"watermelon", "melon"},
               {"medal", "medal"},
               {"timers", ids},
               {"tiempoRecord", tiempoRecord},
               {"tiempoRecordTMP", "record"}}}},
            {"children",
             {{{"name", "Melon"}, {"components", {{{"type", "Image"}, {"id", "melon"}}}}},
              {{"name", "Medal"}, {"components", {{{"type", "Image"}, {"id", "medal"}}}}},
              {{"name", "Record"},
               {"components", {{{"type", "Text"}, {"id", "record"}, {"text", "--"}}}}},
              {{"name", "Badges"}, {"children", badges}}}}};
}

using CollectionTest = MenuButtonsTest;

TEST_F(CollectionTest, TheMelonAndTheMedalShowWhatIsHeld) {
    struct Case {
        bool melon, medal;
    };
    // finish() takes the medal along with the level, so a medal without the melon is not tried
    // here.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.melon) + std::to_string(c.medal));
        // SetUp() and TearDown() are called by hand to give each case a fresh start. The test
        // framework calls both around the whole test as well, so the fixture has to bear two
        // SetUp() calls in a row and two TearDown() calls at the end.
        SetUp();
        if (c.melon) finish(3, c.medal);
        open({displays(0)});
        EXPECT_EQ(enabled("Level/Melon", "Image"), c.melon);
        EXPECT_EQ(enabled("Level/Medal", "Image"), c.medal);
        TearDown();
    }
}

TEST_F(CollectionTest, OnlyTheBadgeOfTheLevelsTierShows) {
    const char* const tiers[] = {"nada", "bronce", "plata", "oro", "platino", "max"};
    for (int t = 0; t < 6; ++t) {
        SCOPED_TRACE(tiers[t]);
        SetUp();
        finish(3, false, tiers[t], 40);
        open({displays(0)});
        // tiers has "nada" in front, so badge b belongs to tier b + 1. For t = 3, "oro", only b =
        // 2 is on; for t = 0 no b equals -1 and all five stay off.
        for (int b = 0; b < 5; ++b)
            EXPECT_EQ(active(std::string("Level/Badges/") + kBadges[b]), b == t - 1) << kBadges[b];
        TearDown();
    }
}

TEST_F(CollectionTest, TheRecordIsTheLevelsBestTimeOrTheContentsOwn) {
    platform::Color pink;
    // The colour is parsed and not typed as floats because it is compared with ==: 8D is 141 of
    // 255, which has no short decimal form.
    ASSERT_TRUE(platform::parseHtmlColor("#FF8D8D", pink));
    const platform::Color black{0, 0, 0, 1};
    struct Case {
        const char* what;
        float gemsTime;
        float tiempoRecord;  // the content's
        const char* shows;
        bool inPink;
    };
    // A gemsTime of 999 means no time yet; the content's own then shows, or black zeros if that is
    // 0. Any other time wins over the content's. 9.999 gives "09:99", where rounding would give
    // "10:00", and 123.4 stays "123:40" because seconds are not split into minutes.
    const Case cases[] = {
        {"no time and none in the content: black zeros", 999, 0, "00:00", false},
        {"no time: the content's own", 999, 45.5f, "45:50", true},
        {"the best time", 31.25f, 0, "31:25", true},
        {"the best time over the content's", 12.5f, 45.5f, "12:50", true},
        {"truncated, never rounded", 9.999f, 0, "09:99", true},
        {"past 99 s the seconds grow", 123.4f, 0, "123:40", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        finish(3, false, "oro", c.gemsTime);
        open({displays(c.tiempoRecord)});
        const auto& record = *entity("Level/Record")->getComponent<platform::Text>();
        EXPECT_EQ(record.text, c.shows);
        EXPECT_TRUE(record.color == (c.inPink ? pink : black));
        TearDown();
    }
}

// The star of a level button, on its own image, and a world's totem icon.
json star(int numNivel) {
    return {{"name", "Star"},
            {"components",
             {{{"type", "Image"}}, {{"type", "allCollectedStar"}, {"numNivel", numNivel}}}}};
}

TEST_F(CollectionTest, TheStarNeedsMelonMedalAGemAndOnTotemLevelsTheTotem) {
    struct Case {
        int level;
        bool melon, medal;
        const char* tier;
        std::vector<int> totems;
        bool lit;
    };
    // Levels 3 and 22 light without a totem, while 0, 6, 13 and 21 light with totem 0, 1, 2 and 4.
    // Holding other totems does not help: level 6 stays dark with 0 and 2. "oro" is too low a
    // tier; "platino" and "max" both do.
    const Case cases[] = {
        {3, true, true, "platino", {}, true},   {3, true, true, "max", {}, true},
        {3, true, true, "oro", {}, false},      {3, true, false, "max", {}, false},
        {3, false, true, "max", {}, false},     {6, true, true, "max", {}, false},
        {6, true, true, "max", {0, 2}, false},  {6, true, true, "max", {1}, true},
        {0, true, true, "platino", {0}, true},  {0, true, true, "platino", {}, false},
        {13, true, true, "max", {2}, true},     {17, true, true, "max", {}, false},
        {21, true, true, "platino", {4}, true}, {22, true, true, "platino", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.tier + " melon " + std::to_string(c.melon) +
                     " medal " + std::to_string(c.medal) + " totems " +
                     std::to_string(c.totems.size()));
        SetUp();
        const auto slot = static_cast<std::size_t>(c.level);
        // The progress is written straight into the manager, so that a case can hold what finish()
        // would not give, such as a medal without the melon.
        manager->watermelon[slot] = c.melon;
        manager->medals[slot] = c.medal;
        manager->gems[slot] = c.tier;
        for (int totem : c.totems) manager->totems[static_cast<std::size_t>(totem)] = true;
        open({star(c.level)});
        EXPECT_EQ(enabled("Star", "Image"), c.lit);
        TearDown();
    }
}

TEST_F(CollectionTest, TheStarWaitsForTheGameManager) {
    finish(3, true, "max", 20);
    // The level is already complete, so only the absent manager can hold the star back.
    quimby::gameMANAGEMENT::Instancia = nullptr;
    open({star(3)});
    frames(10);
    EXPECT_FALSE(enabled("Star", "Image"));  // off from the start, and still waiting
    // One frame is enough once the manager is back, so the star must keep looking for it each
    // frame. This also restores the shared pointer for the tests that follow.
    quimby::gameMANAGEMENT::Instancia = manager;
    frames(1);
    EXPECT_TRUE(enabled("Star", "Image"));
}

TEST_F(CollectionTest, ATotemIconLightsWithItsTotem) {
    struct Case {
        int numCollectibles;
        std::vector<int> held;
        bool lit;
    };
    // numCollectibles is the totem's index counted from 0, not a number of totems: 1 lights with
    // totem 1 alone and stays dark with the four others. 5 stays dark with totem 4 held, which
    // rules out counting from 1.
    const Case cases[] = {
        {1, {}, false}, {1, {1}, true}, {1, {0, 2, 3, 4}, false}, {4, {4}, true}, {5, {4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numCollectibles);
        SetUp();
        for (int totem : c.held) manager->totems[static_cast<std::size_t>(totem)] = true;
        open({{{"name", "Totem"},
               {"components",
                {{{"type", "Image"}, {"id", "icon"}},
                 {{"type", "collectableXtension"},
                  {"numCollectibles", c.numCollectibles},
                  {"totem", "icon"}}}}}});
        EXPECT_EQ(enabled("Totem", "Image"), c.lit);
        TearDown();
    }
}

}  // namespace
}  // namespace menutest
