// The statistics of the main menu: the totals, lifetime jumps and deaths and the completion
// percentage with its trophy; the collection counters that count up what the last level won,
// consuming the skin-check flags; and each world's counts on its level list.
#include <string>
#include <vector>

#include "menu_buttons_fixture.h"

#include "menus/countPerWorld.h"
#include "menus/statsManager.h"
#include "menus/statsOutStats.h"
#include "platform/animation/animator.h"
#include "platform/text/language.h"
#include "platform/ui/text.h"

namespace menutest {
namespace {

using nlohmann::json;

// Builds on the menu fixture with what the statistics components need: running animators and a
// fixed language. Tests fill the manager, open a small JSON page and read back the texts the
// components wrote.
class StatsTest : public MenuButtonsTest {
  protected:
    // The base runs first because it makes the world that the animator system is added to. English
    // is pinned so that digit grouping such as "1,234" does not depend on the machine running the
    // test.
    void SetUp() override {
        MenuButtonsTest::SetUp();
        world->addSystem<platform::AnimatorSystem>();
        platform::setDeviceLanguageOverride(platform::Language::English);
    }
    // The language override is global to the process, so it is dropped here or it would carry over
    // into tests that run later.
    void TearDown() override {
        platform::clearDeviceLanguageOverride();
        MenuButtonsTest::TearDown();
    }
    // Returns the text shown at an entity path. A missing entity is a non-fatal failure, since
    // gtest's ASSERT macros cannot be used in a function that returns a value; the "<no text>"
    // result then makes the caller's comparison fail too, with no null dereference.
    std::string text(const std::string& path) const {
        platform::Entity* e = entity(path);
        EXPECT_NE(e, nullptr) << path;
        auto* t = e ? e->getComponent<platform::Text>() : nullptr;
        return t ? t->text : "<no text>";
    }
    // Writes straight into the manager, so it has to follow SetUp. The order watermelons, medals,
    // gems, totems is the one the case tables use.
    void counts(int watermelons, int medals, int gems, int totems) {
        manager->currentWatermelons = watermelons;
        manager->currentMedals = medals;
        manager->currentGems = gems;
        manager->currentTotems = totems;
    }
};

// The statistics page as shipped, reduced to its texts and trophies.
json statsPage() {
    // Each string names the id of a Text or trophy entity added as a child below, so an id changed
    // here has to change there too.
    json page = json::parse(R"({"name": "Stats", "components": [{"type": "statsManager",
        "watermelon": "w", "medal": "m", "crono": "c", "totems": "t", "totalJumps": "j",
        "totalDeaths": "d", "porcentaje": "p",
        "trofeos": ["t0", "t1", "t2", "t3", "t4"]}]})");
    json children = json::array();
    // Name and id are the same letter, so the text with id "w" is read back at "Stats/w".
    for (const char* id : {"w", "m", "c", "t", "j", "d", "p"})
        children.push_back(json::parse(std::string(R"({"name": ")") + id + R"(", "components":
            [{"type": "Text", "id": ")" +
                                       id + R"("}]})"));
    // Trophies are bare entities without components, because the tests look only at whether they
    // are active.
    for (int i = 0; i < 5; ++i)
        children.push_back(json::parse(R"({"name": "Trophy)" + std::to_string(i) +
                                       R"(", "id": "t)" + std::to_string(i) + R"("})"));
    page["children"] = children;
    return page;
}

// The percentage is the sum of the four counts over 80 (25 + 25 + 25 + 5), rounded down: 5 + 2 is
// 8.75% and shows "8%", and 79 items are 98.75% and show "98%". The cases sit on both sides of
// each trophy change: 8 and 10, 43 and 45, 73 and 75, 98 and 100.
TEST_F(StatsTest, ThePercentageOfTheEightyItemsPicksItsTrophy) {
    struct Case {
        int watermelons, medals, gems, totems;
        const char* percent;
        int trophy;
    };
    const Case cases[] = {
        {0, 0, 0, 0, "0%", 0},      {5, 2, 0, 0, "8%", 0},     {5, 3, 0, 0, "10%", 1},
        {20, 15, 0, 0, "43%", 1},   {20, 16, 0, 0, "45%", 2},  {20, 15, 5, 0, "50%", 2},
        {25, 25, 9, 0, "73%", 2},   {25, 25, 10, 0, "75%", 3}, {25, 25, 25, 4, "98%", 3},
        {25, 25, 25, 5, "100%", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        // Gives each case a fresh world and manager. gtest has already run SetUp before the body
        // and runs TearDown again after it, so both must bear being called twice in a row.
        SetUp();
        counts(c.watermelons, c.medals, c.gems, c.totems);
        open(statsPage());
        EXPECT_EQ(text("Stats/p"), c.percent);
        // Checks all five trophies, so a lower one left showing beside the right one fails as
        // well.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(active("Stats/Trophy" + std::to_string(i)), i == c.trophy) << i;
        TearDown();
    }
}

TEST_F(StatsTest, TheTotalsShowOutOfWhatTheGameHolds) {
    counts(6, 2, 1, 3);
    open(statsPage());
    EXPECT_EQ(text("Stats/w"), "6/25");
    EXPECT_EQ(text("Stats/m"), "2/25");
    EXPECT_EQ(text("Stats/c"), "1/25");
    EXPECT_EQ(text("Stats/t"), "3/5");
    // The page is already open here; a component that wrote its texts only once at the start would
    // still show "6/25".
    counts(7, 2, 1, 3);  // written every frame
    frames();
    EXPECT_EQ(text("Stats/w"), "7/25");
}

// Counts above 99999 show as 99999, so 123456 gives "99,999". The separator follows the language,
// which is why the same count gives "99.999" in Spanish.
TEST_F(StatsTest, LifetimeJumpsAndDeathsAreGroupedAndCapped) {
    struct Case {
        int count;
        platform::Language language;
        const char* shows;
    };
    const Case cases[] = {
        {0, platform::Language::English, "0"},
        {1234, platform::Language::English, "1,234"},
        {99999, platform::Language::English, "99,999"},
        {123456, platform::Language::English, "99,999"},
        {123456, platform::Language::Spanish, "99.999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        SetUp();
        // Has to come after SetUp, which sets English again, and before the page opens and writes
        // its texts.
        platform::setDeviceLanguageOverride(c.language);
        // Jumps and deaths get the same count, so one expected string serves both texts.
        manager->saltosTotales = c.count;
        manager->muertesTotales = c.count;
        open(statsPage());
        EXPECT_EQ(text("Stats/j"), c.shows);
        EXPECT_EQ(text("Stats/d"), c.shows);
        TearDown();
    }
}

// The collection counters as shipped, with their animation.
json counters() {
    // The texts start as "--", so a counter that was never written cannot pass for a zero. The ids
    // in "textos" run watermelons, medals, gems, totems, the same order as the expected strings in
    // the tests.
    return json::parse(R"({"name": "Coleccion", "components": [
        {"type": "Animator", "controller": "menu/stats/counters.controller.json"},
        {"type": "AudioSource", "clip": "ui/results/tick.sfx", "playOnAwake": false},
        {"type": "statsOutStats", "textos": ["ws", "ms", "gs", "ts"]}],
      "children": [
        {"name": "Sandias", "children": [{"name": "Numero", "components": [{"type": "Text", "id": "ws", "text": "--"}]}]},
        {"name": "Medallas", "children": [{"name": "Numero", "components": [{"type": "Text", "id": "ms", "text": "--"}]}]},
        {"name": "Gemas", "children": [{"name": "Numero", "components": [{"type": "Text", "id": "gs", "text": "--"}]}]},
        {"name": "Totems", "children": [{"name": "Numero", "components": [{"type": "Text", "id": "ts", "text": "--"}]}]}]})");
}

// Starts from 6, 3, 4 and 1 and raises flags in different mixes. One frame takes one row:
// watermelon with medal and medal with time go together, while watermelon with time takes only the
// watermelon and leaves the time flag up. A counter whose flag was taken shows one less, so 6
// watermelons show "05", and the others show their full count.
TEST_F(StatsTest, TheCountersTakeOneRowOfFlagsAFrameAndShowWhatWasWonOneLower) {
    struct Case {
        const char* what;
        bool sandias, medallas, tiempo, totems;
        // Also the name of the animator state expected after the frame.
        const char* trigger;
        const char* shows[4];  // watermelons, medals, gems, totems in the frame of the row
        bool left[4];          // the flags left for a following frame
    };
    const Case cases[] = {
        {"watermelon and medal",
         true,
         true,
         false,
         false,
         "sandiaMedalla",
         {"05", "02", "04", "01"},
         {false, false, false, false}},
        {"watermelon",
         true,
         false,
         true,
         false,
         "sandia",
         {"05", "03", "04", "01"},
         {false, false, true, false}},
        {"medal and time",
         false,
         true,
         true,
         false,
         "medallaTimer",
         {"06", "02", "03", "01"},
         {false, false, false, false}},
        {"medal",
         false,
         true,
         false,
         true,
         "medalla",
         {"06", "02", "04", "01"},
         {false, false, false, true}},
        {"time",
         false,
         false,
         true,
         false,
         "Timer",
         {"06", "03", "03", "01"},
         {false, false, false, false}},
        {"totem",
         false,
         false,
         false,
         true,
         "Totem",
         {"06", "03", "04", "00"},
         {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        counts(6, 3, 4, 1);
        // The flags go up only after this, so the single frame that follows is the one that
        // consumes them.
        open(counters());  // the counters find the manager in their first frame
        manager->revisaSkinSandias = c.sandias;
        manager->revisaSkinMedallas = c.medallas;
        manager->revisaSkinTiempo = c.tiempo;
        manager->revisaSkinTotems = c.totems;
        frames();
        const char* paths[] = {"Coleccion/Sandias/Numero", "Coleccion/Medallas/Numero",
                               "Coleccion/Gemas/Numero", "Coleccion/Totems/Numero"};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(text(paths[i]), c.shows[i]) << i;
        // Read before TearDown; a flag still up here is one that a later frame would take.
        const bool left[] = {manager->revisaSkinSandias, manager->revisaSkinMedallas,
                             manager->revisaSkinTiempo, manager->revisaSkinTotems};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(left[i], c.left[i]) << "flag " << i;
        EXPECT_TRUE(entity("Coleccion")->getComponent<platform::Animator>()->isInState(c.trigger));
        TearDown();
    }
}

// Follows one counter through the whole animation: the lowered number comes first, then the real
// count once the clip's event has fired.
TEST_F(StatsTest, AFirstWatermelonThatIsTheSixthCountsUpFromFive) {
    counts(6, 0, 0, 0);
    open(counters());
    manager->revisaSkinSandias = true;
    frames();
    EXPECT_EQ(text("Coleccion/Sandias/Numero"), "05");
    frames(100);  // the animation's event raises it, with the tick
    EXPECT_EQ(text("Coleccion/Sandias/Numero"), "06");
    EXPECT_FALSE(manager->revisaSkinSandias);
}

// With three flags up, the first frame takes watermelon and medal together and the second takes
// time. Only then does the gem counter drop from its count of 1 to "00".
TEST_F(StatsTest, WatermelonMedalAndTimeFlagsTakeTwoFrames) {
    counts(6, 2, 1, 0);
    open(counters());
    manager->revisaSkinSandias = manager->revisaSkinMedallas = manager->revisaSkinTiempo = true;
    frames();
    EXPECT_TRUE(manager->revisaSkinTiempo) << "left for the next frame";
    frames();
    EXPECT_FALSE(manager->revisaSkinTiempo);
    EXPECT_EQ(text("Coleccion/Gemas/Numero"), "00");
}

// One less than a count of 0 would be -1; the counter stops at "00" instead.
TEST_F(StatsTest, ZeroCountsNeverShowBelowZero) {
    counts(0, 0, 0, 0);
    open(counters());
    manager->revisaSkinTotems = true;
    frames();
    EXPECT_EQ(text("Coleccion/Totems/Numero"), "00");
}

// The totem text starts as "-", which tells a total never written from a written "0". The first
// level is filled in after parsing because the raw string is fixed.
json worldCounts(int numMenor) {
    json w = json::parse(R"({"name": "World", "components": [{"type": "countPerWorld",
        "sandias": "s", "medallas": "m", "timer": "g", "totem": "t"}],
      "children": [{"name": "S", "components": [{"type": "Text", "id": "s"}]},
                   {"name": "M", "components": [{"type": "Text", "id": "m"}]},
                   {"name": "G", "components": [{"type": "Text", "id": "g"}]},
                   {"name": "T", "components": [{"type": "Text", "id": "t", "text": "-"}]}]})");
    w["components"][0]["numMenor"] = numMenor;
    return w;
}

// A first level of 3 covers levels 3 to 7, of which 5, 6 and 7 are finished: three watermelons,
// three medals and the one "platino" of level 6. Its totem text keeps the "-". A first level of 0
// covers levels that nobody finished, so it reads zero throughout, totem included.
TEST_F(StatsTest, AWorldCountsItsFiveLevelsAndItsTotem) {
    struct Case {
        int numMenor;
        bool totem;
        const char *sandias, *medallas, *gems, *totemText;
    };
    // World 2 (levels 5-9): every watermelon, three medals, one "platino" and one "oro"; a
    // first level that is no world's first counts its five levels and writes no totem.
    const Case cases[] = {{5, true, "5", "3", "1", "1"},
                          {5, false, "5", "3", "1", "0"},
                          {0, false, "0", "0", "0", "0"},
                          {3, true, "3", "3", "1", "-"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numMenor);
        SetUp();
        // Levels 5 to 9 are finished, and the second argument is true for 5, 6 and 7, which gives
        // the three medals.
        for (int level = 5; level < 10; ++level) finish(level, level < 8);
        manager->gems[6] = "platino";
        manager->gems[7] = "oro";
        // Index 1 is the second world, the one whose first level is 5.
        manager->totems[1] = c.totem;
        open(worldCounts(c.numMenor));
        EXPECT_EQ(text("World/S"), c.sandias);
        EXPECT_EQ(text("World/M"), c.medallas);
        EXPECT_EQ(text("World/G"), c.gems);
        EXPECT_EQ(text("World/T"), c.totemText);
        TearDown();
    }
}

}  // namespace
}  // namespace menutest
