// The result screen's skin announcements and its achievement check, over the flow test ground:
// the new-skin panel slides in when a tally step brings a count to a skin's number, and its
// title and picture follow one second later; a rare thing found in the run announces its skin.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flow_fixture.h"
#include "platform/animation/animator.h"
#include "platform/services/games_service.h"
#include "platform/services/games_service_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/Watermelon.h"
#include "progression/resultAnimation.h"
#include "progression/revisaLogros.h"
#include "progression/timerClock.h"
#include "progression/totemLogic.h"

namespace flowtest {
namespace {

namespace names = quimby::resultAnimation;

// What this run brings to the goal of level `nivel`.
struct ThisRun {
    // When false, play() marks the goal's level as finished before the run, so the watermelon step
    // has nothing new to count.
    bool firstWatermelon = true;
    bool medal = false;
    const char* tierBefore = "nada";
    // Stands for no earlier time. It is below the 9999 of a chronometer that did not run, so such
    // a run never replaces the best time.
    float bestBefore = 999;
    float time = 9999;         // the chronometer's final time (9999: it did not run)
    const char* newTier = "";  // the tier the grading leaves, "" unchanged
};

// A test calls before() for the earlier levels, then play() to run the last level and open the
// results, then when() to time what the screen does. The tests with several cases call SetUp and
// TearDown around each one, so that each is set up anew.
class SkinAnnouncements : public FlowTest {
  protected:
    static constexpr int kLevel = 24;  // the last: every level before it can be held
    quimby::timerClock* clock = nullptr;
    // Real time at which the results opened; when() measures from here.
    double opened = 0;

    // Levels 0 .. n-1 finished before, with medals on the first `medals` of them and
    // "platino" on the first `gems`.
    void before(int watermelons, int medals = 0, int gems = 0) {
        // Medals and gems go only to levels that also have a watermelon, so counts above
        // `watermelons` are cut off. For example before(3, 0, 2) finishes levels 0 to 2 and puts
        // "platino" on 0 and 1. The totals are not updated until play() does it.
        for (int l = 0; l < watermelons; ++l) {
            manager->watermelon[l] = true;
            manager->medals[l] = l < medals;
            if (l < gems) manager->gems[l] = "platino";
        }
    }
    // The order matters: first the state held before the run, then the frames in which the screen
    // captures it, then the run's own gains, and last the opening. Gains written before the
    // capture would look as if they had been held already.
    void play(const ThisRun& run) {
        loadLevel();
        manager->watermelon[kLevel] = !run.firstWatermelon;
        manager->gems[kLevel] = run.tierBefore;
        manager->gemsTime[kLevel] = run.bestBefore;
        manager->actualizarStats();
        auto* goal = world->createEntity("Goal")->addComponent<quimby::Watermelon>();
        goal->numNivel = kLevel;
        goal->numTotem = 2;
        results->watermelon = goal;
        clock = world->createEntity("Clock")->addComponent<quimby::timerClock>();
        clock->records = {40, 30, 20, 10, 5};
        frames();
        // 66 frames at 60 per second are 1.1 s, enough for the screen's second capture, one second
        // into the level.
        frames(66);
        // The goal's writes, then the results open and the time is graded.
        if (run.firstWatermelon) manager->revisaSkinSandias = true;
        if (run.medal) {
            manager->revisaSkinMedallas = true;
            manager->medals[kLevel] = true;
        }
        manager->watermelon[kLevel] = true;
        // Brings the totals up to date with this run: four earlier watermelons and this one make
        // five.
        manager->actualizarStats();
        clock->tiempoFinal = run.time;
        clock->contador = run.time;
        // Marks the chronometer as stopped and already graded, so that it does not grade the time
        // itself over the tier written below.
        clock->melonCogido = clock->metaDetectada = clock->timechecked = true;
        menu->despiertaResultados();
        opened = realTime();
        if (*run.newTier) manager->gems[kLevel] = run.newTier;
        // Only a faster time replaces the best: 9 replaces 20, while 9999 leaves 999 in place.
        if (run.time < manager->gemsTime[kLevel]) manager->gemsTime[kLevel] = run.time;
    }
    // Tests the condition before stepping a frame. Both the result and `limit` count from the
    // opening, not from this call, and -1 means that the limit passed first. A condition that is
    // never true therefore serves as a plain wait until `limit`.
    double when(const std::function<bool()>& holds, double limit = 6) {
        while (!holds()) {
            if (realTime() - opened > limit) return -1;
            frames();
        }
        return realTime() - opened;
    }
    // The panel's animator rests at speed 0 and is started by setting the speed to 1.
    bool panelIn() const { return results->nuevaSkin->speed() == 1; }
    std::string title() const { return results->nombreSkin->text; }
};

// One frame at 60 per second, the finest step when() can see, plus a little for rounding.
constexpr double kTolerance = 1.0 / 60 + 1e-6;

TEST_F(SkinAnnouncements, ACountThatReachesASkinSlidesThePanelInAndFillsItASecondLater) {
    struct Case {
        const char* what;
        int watermelons, medals, gems;  // held before the run
        ThisRun run;
        double panel;       // seconds after the results opened; -1 never
        const char* title;  // "" nothing written
        // Index into the screen's skin pictures. It is -1 where nothing is announced, and is then
        // never used for a lookup.
        int picture;
    };
    // The held counts exclude this run: 4 watermelons and the new one make 5, which reaches a
    // skin, while 5 and one make 6, which does not. In the medal rows the fourth watermelon brings
    // nothing, and the medal's step comes half a second after it, hence 2.5. "oro" does not count
    // as a gem, so 2 held and a new "platino" make 3. Lifting "platino" to "max" adds none, as the
    // level was already counted.
    const Case cases[] = {
        {"the fifth watermelon", 4, 0, 0, {}, 2.0, "Nature Quimby", 0},
        {"the sixth watermelon", 5, 0, 0, {}, -1, "", -1},
        {"the 25th watermelon", 24, 0, 0, {}, 2.0, "Spella", 4},
        {"a first medal that is the second", 3, 1, 0, {.medal = true}, 2.5, "Adventure Quimby", 5},
        {"a first medal that is the third", 3, 2, 0, {.medal = true}, -1, "", -1},
        {"platino as the third gem",
         3,
         0,
         2,
         {.firstWatermelon = false,
          .tierBefore = "oro",
          .bestBefore = 20,
          .time = 9,
          .newTier = "platino"},
         2.0,
         "Agent Quimby",
         10},
        {"platino as the fourth gem",
         3,
         0,
         3,
         {.firstWatermelon = false,
          .tierBefore = "oro",
          .bestBefore = 20,
          .time = 9,
          .newTier = "platino"},
         -1,
         "",
         -1},
        {"platino lifted to max",
         3,
         0,
         2,
         {.firstWatermelon = false,
          .tierBefore = "platino",
          .bestBefore = 9,
          .time = 4,
          .newTier = "max"},
         -1,
         "",
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        before(c.watermelons, c.medals, c.gems);
        play(c.run);
        EXPECT_FALSE(panelIn()) << "the panel rests until an announcement";
        // The limit of 4 s lies beyond the latest expected slide at 2.5 s. When nothing slides in,
        // the result -1 matches the row's -1, so one comparison covers both outcomes.
        const double panel = when([&] { return panelIn(); }, 4);
        EXPECT_NEAR(panel, c.panel, kTolerance);
        if (c.panel >= 0) {
            EXPECT_TRUE(results->nuevaSkin->isInState(names::banner::kNewSkin));
            EXPECT_EQ(title(), "") << "the title waits a second";
            // The marker is raised together with the title, not when the panel starts to move.
            EXPECT_FALSE(manager->novedadSkin);
            // Still measured from the opening: a panel at 2.0 s gives a title at 3.0 s.
            EXPECT_NEAR(when([&] { return !title().empty(); }), c.panel + 1, kTolerance);
            EXPECT_EQ(title(), c.title);
            EXPECT_TRUE(manager->novedadSkin) << "the Skins button's marker";
            EXPECT_EQ(results->nombreSkin->color, (platform::Color{1, 1, 1, 1}));
            EXPECT_EQ(results->skin->sprite, results->tiposSkin.at(c.picture));
        } else {
            EXPECT_EQ(title(), "");
            EXPECT_FALSE(manager->novedadSkin);
        }
        TearDown();
    }
}

TEST_F(SkinAnnouncements, ARareThingNewInThisRunAnnouncesItsSkin) {
    struct Case {
        int numSkinSecreta;
        bool daleSkinRara;
        const char* title;  // from the text tables, in the player's language
        int picture;
        int idioma = 0;
        const char* font = "latin";
    };
    // The picture is 16 plus the rare thing's number and does not depend on the language: number 1
    // shows picture 17 under both of its titles. Only the title and the font follow the language.
    const Case cases[] = {{1, true, "Quimby The Clown", 17},
                          {2, true, "Mole Quimby", 18},
                          {3, true, "Mr Quimby", 19},
                          {1, true, "Quimby el Payaso", 17, 1},
                          {2, true, "モグラのクインビー", 18, 8, "cjk"},
                          {2, false, "", -1}};  // found before: nothing
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        SetUp();
        manager->idioma = c.idioma;
        before(7);  // the watermelon brings no skin of its own
        play({});
        // Set after the results opened but before any frame has run, so the tally finds both
        // values when it starts.
        results->numSkinSecreta = c.numSkinSecreta;
        results->daleSkinRara = c.daleSkinRara;
        const double panel = when([&] { return panelIn(); }, 4);
        if (!c.daleSkinRara) {
            EXPECT_LT(panel, 0);
            EXPECT_EQ(results->numSkinSecreta, 2) << "left as it was";
            TearDown();
            continue;
        }
        EXPECT_NEAR(panel, 2.0, kTolerance) << "half a second after the tally starts";
        EXPECT_NEAR(when([&] { return !title().empty(); }), 3.0, kTolerance);
        EXPECT_EQ(title(), c.title);
        EXPECT_EQ(results->nombreSkin->font, c.font) << "the language's font";
        EXPECT_EQ(results->skin->sprite, results->tiposSkin.at(c.picture));
        // The number is cleared once announced, so later checks do not announce it again.
        EXPECT_EQ(results->numSkinSecreta, 0);
        // The numbers count from 1 and the list from 0, so number 2 sets entry 1.
        EXPECT_TRUE(manager->cosasRaras.at(c.numSkinSecreta - 1));
        EXPECT_TRUE(manager->novedadSkin);
        when([] { return false; }, 4.5);  // later checks find nothing left to announce
        EXPECT_EQ(title(), c.title);
        TearDown();
    }
}

// The secret level ends at a totem level's screen; its chest's rare thing is announced there
// as on a level's screen, and the totem's own tally runs as before.
TEST_F(SkinAnnouncements, ARareThingIsAnnouncedOnATotemLevelsScreenToo) {
    struct Case {
        const char* what;
        bool daleSkinRara;
        double panel;  // -1 never
    };
    const Case cases[] = {{"new in this run", true, 2.0}, {"found before", false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // This test sets up its own level, because play() builds a goal and a chronometer, and a
        // totem level's screen works from a totem instead.
        loadLevel();
        results->resultado = quimby::tipoResultado::esTotem;
        auto* totem = world->createEntity("Totem")->addComponent<quimby::totemLogic>();
        totem->numNivel = kLevel;
        totem->numTotem = 4;
        menu->totemLog = totem;
        frames();
        frames(66);
        // Written after the screen captured the level, so the totem counts as new in this run.
        manager->totems[4] = true;  // the pick-up
        results->numSkinSecreta = 3;
        results->daleSkinRara = c.daleSkinRara;
        menu->despiertaResultados();
        opened = realTime();
        EXPECT_NEAR(when([&] { return panelIn(); }, 4), c.panel, kTolerance);
        // Nothing was held at the capture, so this turns true only through the tally.
        EXPECT_TRUE(results->tieneTotem) << "the totem's step ran";
        if (c.daleSkinRara) {
            EXPECT_NEAR(when([&] { return !title().empty(); }), 3.0, kTolerance);
            EXPECT_EQ(title(), "Mr Quimby");
            EXPECT_EQ(results->skin->sprite, results->tiposSkin.at(19));
            EXPECT_EQ(results->numSkinSecreta, 0);
            EXPECT_TRUE(manager->cosasRaras.at(2));
            EXPECT_TRUE(manager->novedadSkin);
        } else {
            EXPECT_EQ(title(), "");
            EXPECT_EQ(results->numSkinSecreta, 3) << "left as it was";
        }
        TearDown();
    }
}

TEST(Achievements, TheCheckHoldsForTheCollectionsThatAreComplete) {
    quimby::gameMANAGEMENT gm;
    // Tiers and totals are reset separately because the check reads them separately: the steps
    // below set the totals by hand and never recount them.
    auto reset = [&] {
        gm.gems.assign(25, "nada");
        gm.currentWatermelons = gm.currentMedals = gm.currentGems = gm.currentTotems = 0;
    };
    using List = std::vector<std::string>;
    reset();
    EXPECT_EQ(quimby::logros::cumplidos(gm), List{});
    // Four is the last count below the threshold, five the first that meets it.
    gm.currentWatermelons = 4;
    EXPECT_EQ(quimby::logros::cumplidos(gm), List{});
    gm.currentWatermelons = 5;
    EXPECT_EQ(quimby::logros::cumplidos(gm), List{"achFiveWatermelons"});
    // A single "max" on any level is enough for the first tier achievement, even with the gem
    // total at 0, while 24 medals are still one short of all 25.
    gm.gems[3] = "max";
    gm.currentMedals = 24;
    EXPECT_EQ(quimby::logros::cumplidos(gm), (List{"achFiveWatermelons", "achGemTierAny"}));
    gm.gems.assign(25, "max");
    gm.currentWatermelons = gm.currentMedals = gm.currentGems = 25;
    gm.currentTotems = 5;
    // The lists are compared in order, so the check's fixed order is part of what is tested. Five
    // watermelons is a minimum and still holds at 25.
    EXPECT_EQ(quimby::logros::cumplidos(gm),
              (List{"achFiveWatermelons", "achAllMedals", "achAllGems", "achGemTierAny",
                    "achGemTierAll", "achAllTotems"}));
}

TEST_F(SkinAnnouncements, TheTallyReportsAchievementsOnlyWhenSignedIn) {
    for (bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        SetUp();
        platform::GamesService* service = platform::gamesService(*world);
        ASSERT_NE(service, nullptr);
        service->activate();
        // The service is activated and authenticated in both passes, so the manager's own flag is
        // the only difference between them.
        service->authenticate({});
        manager->estoyConectado = signedIn;
        // Four earlier watermelons and the run's own make the five that the achievement needs.
        before(4);
        play({});
        when([] { return false; }, 3);
        // Stays empty if the list never arrives or lacks the achievement. The signed-out pass
        // expects a stored false, so it also proves that the achievement was listed and not
        // completed.
        std::optional<bool> done;
        service->loadAchievements([&](std::optional<std::vector<platform::AchievementInfo>> list) {
            for (const auto& a : list.value_or(std::vector<platform::AchievementInfo>{}))
                if (a.id == service->achievementId("achFiveWatermelons")) done = a.completed;
        });
        // Gives the service frames in which to answer. The callback writes to a local by
        // reference, so the answer has to arrive before this pass ends.
        frames(3);
        EXPECT_EQ(done, std::optional<bool>(signedIn));
        TearDown();
    }
}

}  // namespace
}  // namespace flowtest
