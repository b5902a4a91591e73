// The watermelon: what a touch of the goal writes into the game manager, when the medal
// counts, the world page of each level, and the tier and best-time update after a timed run.
#include <string>

#include "case_names.h"
#include "goal_fixture.h"
#include "menus/gameMenuManagement.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"

namespace goaltest {
namespace {

TEST_F(GoalTest, FirstFinishWithoutTheMedalWritesTheGoalAndItsSkinCheckOnly) {
    manager->muertes = 12;
    load();
    EXPECT_EQ(manager->botonVuelvo, kLevel + 1);  // set at start, for the menu's return

    touchGoal();
    EXPECT_TRUE(melon->cogido);
    EXPECT_TRUE(goalHeld());
    EXPECT_EQ(manager->currentWatermelons, 1);
    EXPECT_TRUE(manager->revisaSkinSandias);
    // The medal was in the level, but it never came to the goal.
    EXPECT_FALSE(medalHeld());
    EXPECT_EQ(manager->currentMedals, 0);
    EXPECT_FALSE(manager->revisaSkinMedallas);
    EXPECT_FALSE(manager->revisaSkinTiempo);

    EXPECT_EQ(manager->muertes, 0);
    EXPECT_EQ(manager->menuLoader, 2);  // the content's waterMenuLoader
    EXPECT_EQ(manager->dondeAndo, 3);   // level 7 is in world 2
    EXPECT_TRUE(manager->animVolver);
    EXPECT_TRUE(manager->selectedButton);
    EXPECT_TRUE(clock->metaDetectada);
    EXPECT_EQ(pocketProbe->switchedOff, 1);
    EXPECT_FALSE(entity("Luz")->activeSelf());
    EXPECT_EQ(entity("Brillos"), nullptr);  // the particles go at once
    EXPECT_FALSE(melon->coll->enabled());
    EXPECT_FALSE(melon->spriteMelon->enabled());

    // The goal's root lingers for a second of game time, then goes with the watermelon. The
    // result screen stops the game clock; with it running (a level left) the root goes.
    EXPECT_EQ(world->time().timeScale, 0.0);
    world->time().timeScale = 1;
    frames(40);
    EXPECT_NE(entity("Goal"), nullptr);
    frames(15);
    EXPECT_EQ(entity("Goal"), nullptr);
}

TEST_F(GoalTest, TheMedalCountsOnlyWhenCarriedToTheGoal) {
    load();
    touchMedal();
    ASSERT_TRUE(medal->cogido);
    frames(20);
    // Carried, it is not won yet: a death now would lose it with the scene.
    EXPECT_FALSE(medalHeld());
    EXPECT_FALSE(manager->revisaSkinMedallas);

    touchGoal();
    EXPECT_TRUE(medalHeld());
    EXPECT_TRUE(goalHeld());
    EXPECT_EQ(manager->currentMedals, 1);
    EXPECT_TRUE(manager->revisaSkinMedallas);
    EXPECT_TRUE(manager->revisaSkinSandias);
}

TEST_F(GoalTest, AReplayThatBringsTheMedalForTheFirstTimeChecksTheMedalSkinsOnly) {
    manager->watermelon[kLevel] = true;
    load();
    touchMedal();
    touchGoal();
    EXPECT_TRUE(medalHeld());
    EXPECT_TRUE(manager->revisaSkinMedallas);
    EXPECT_FALSE(manager->revisaSkinSandias);
}

TEST_F(GoalTest, AReplayWithAMedalAlreadyWonChecksNoSkin) {
    manager->watermelon[kLevel] = true;
    manager->medals[kLevel] = true;
    load();
    touchMedal();
    touchGoal();
    EXPECT_FALSE(manager->revisaSkinMedallas);
    EXPECT_FALSE(manager->revisaSkinSandias);
    EXPECT_TRUE(medalHeld());
}

TEST_F(GoalTest, ASecondTouchOfTheGoalDoesNothing) {
    load();
    touchGoal();
    ASSERT_TRUE(goalHeld());
    // Undo what the touch wrote, then leave and come back while the goal still stands.
    manager->watermelon[kLevel] = false;
    manager->revisaSkinSandias = false;
    manager->muertes = 3;
    manager->dondeAndo = 0;
    heroTo(0);
    touchGoal();
    EXPECT_NE(entity("Goal"), nullptr);
    EXPECT_FALSE(goalHeld());
    EXPECT_FALSE(manager->revisaSkinSandias);
    EXPECT_EQ(manager->muertes, 3);
    EXPECT_EQ(manager->dondeAndo, 0);
}

TEST_F(GoalTest, OnlyTheHeroFinishesTheLevel) {
    load();
    platform::Entity* crate = world->createEntity("Crate");
    crate->setPosition({kGoalX, 0.5f});
    crate->addComponent<platform::BoxCollider>()->size = {0.5f, 0.5f};
    crate->addComponent<platform::Rigidbody2D>();
    frames(3);
    EXPECT_FALSE(melon->cogido);
    EXPECT_FALSE(goalHeld());
}

TEST_F(GoalTest, ALevelWithoutMedalOrChronometerStillFinishes) {
    Layout bare;
    bare.medal = false;
    bare.chronometer = false;
    load(bare);
    EXPECT_TRUE(platform::logContains("the scene has no Medal"));
    EXPECT_TRUE(platform::logContains("the scene has no timerClock"));
    touchGoal();
    EXPECT_TRUE(goalHeld());
    EXPECT_FALSE(medalHeld());
}

TEST_F(GoalTest, TheGoalSetsTheTimeScaleBackAtStart) {
    world->time().timeScale = 0;  // a restart leaves it there
    load();
    EXPECT_EQ(world->time().timeScale, 1);
}

TEST_F(GoalTest, CargarSiguienteEscenaLoadsTheMainMenu) {
    load();
    melon->CargarSiguienteEscena();
    frames(1);
    EXPECT_EQ(world->activeScene().buildIndex, 1);
}

// The page of the level's world in the main menu, written at the goal.
struct WorldPage {
    int numNivel;
    int dondeAndo;  // 99: left as it was
};

class GoalWorldPage : public GoalTest, public ::testing::WithParamInterface<WorldPage> {};

TEST_P(GoalWorldPage, FollowsTheLevelNumber) {
    const WorldPage c = GetParam();
    manager->dondeAndo = 99;
    world->loadSceneDocument({{"entities",
                               {{{"name", "Goal"},
                                 {"position", {kGoalX, 0.5}},
                                 {"components",
                                  {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1, 1}}},
                                   {{"type", "Watermelon"}, {"numNivel", c.numNivel}}}}}}}},
                             {"nivel", 12, "nivel.json"});
    addHero();
    frames(1);
    EXPECT_EQ(manager->botonVuelvo, c.numNivel + 1);
    touchGoal();
    EXPECT_EQ(manager->dondeAndo, c.dondeAndo);
    const bool ordinary = c.numNivel >= 0 && c.numNivel < 25;
    if (ordinary) {
        EXPECT_TRUE(manager->watermelon[static_cast<std::size_t>(c.numNivel)]);
    }
    // A level number outside the arrays writes no slot.
    EXPECT_EQ(manager->currentWatermelons, ordinary ? 1 : 0);
    EXPECT_EQ(platform::logContains("has no slot"), !ordinary);
}

INSTANTIATE_TEST_SUITE_P(Levels, GoalWorldPage,
                         ::testing::Values(WorldPage{0, 2}, WorldPage{4, 2}, WorldPage{5, 3},
                                           WorldPage{9, 3}, WorldPage{10, 4}, WorldPage{14, 4},
                                           WorldPage{15, 5}, WorldPage{19, 5}, WorldPage{20, 6},
                                           WorldPage{24, 6}, WorldPage{-1, 99}, WorldPage{25, 99}),
                         testsupport::caseNames([](const WorldPage& c) {
                             return testsupport::describe("level", c.numNivel);
                         }));

// cronoTimer: the level's tier g and the run's tier r.
struct TierCase {
    const char* held;
    const char* run;
    const char* after;
    bool skinCheck;  // revisaSkinTiempo
};

class GoalTier : public GoalTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(GoalTier, OnlyRises) {
    const TierCase c = GetParam();
    manager->watermelon[kLevel] = true;
    manager->gems[kLevel] = c.held;
    load();
    clock->recordCheck = c.run;
    clock->tiempoFinal = 40;
    melon->cronoTimer();
    EXPECT_EQ(tier(), c.after);
    EXPECT_EQ(manager->revisaSkinTiempo, c.skinCheck);
    // The result screen recounts; cronoTimer does not.
    EXPECT_EQ(manager->currentGems, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tiers, GoalTier,
    ::testing::Values(
        TierCase{"nada", "nada", "nada", false}, TierCase{"nada", "bronce", "bronce", false},
        TierCase{"nada", "plata", "plata", false}, TierCase{"nada", "oro", "oro", false},
        TierCase{"bronce", "plata", "plata", false}, TierCase{"plata", "bronce", "plata", false},
        TierCase{"oro", "plata", "oro", false}, TierCase{"oro", "bronce", "oro", false},
        TierCase{"oro", "nada", "oro", false},
        // The first run under the max limit earns platinum only.
        TierCase{"nada", "max", "platino", true}, TierCase{"oro", "max", "platino", true},
        TierCase{"oro", "platino", "platino", true},
        TierCase{"platino", "platino", "platino", true}, TierCase{"platino", "max", "max", false},
        TierCase{"platino", "oro", "platino", false}, TierCase{"platino", "nada", "platino", false},
        TierCase{"max", "max", "max", false}, TierCase{"max", "platino", "max", false},
        TierCase{"max", "bronce", "max", false}),
    testsupport::caseNames([](const TierCase& c) {
        return testsupport::describe(c.held, "run", c.run);
    }));

TEST_F(GoalTest, TheBestTimeIsTheSmallest) {
    struct Case {
        const char* held;
        float best, run, after;
    };
    const Case cases[] = {
        {"oro", 40, 50, 40},  // a worse time never raises the best
        {"oro", 40, 39.5f, 39.5f},
        {"nada", 999, 70, 70},  // a run slower than every limit still records its time
        {"max", 30, 29, 29},    // at max only the time can change
        {"platino", 30, 30, 30},
    };
    manager->watermelon[kLevel] = true;
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::describe(c.held, c.best, c.run));
        manager->gems[kLevel] = c.held;
        manager->gemsTime[kLevel] = c.best;
        clock->recordCheck = "nada";
        clock->tiempoFinal = c.run;
        melon->cronoTimer();
        EXPECT_EQ(bestTime(), c.after);
        EXPECT_EQ(tier(), c.held);
    }
}

TEST_F(GoalTest, AReplayGradesTheRunAndRaisesTheTier) {
    manager->watermelon[kLevel] = true;
    manager->gems[kLevel] = "oro";
    manager->gemsTime[kLevel] = 40;
    load();
    // Twenty-five seconds into the run: inside the platinum band (22 to 28).
    clock->tiempoInicio -= 25;
    frames(2);
    touchGoal();

    EXPECT_TRUE(clock->timechecked);
    EXPECT_EQ(clock->recordCheck, "platino");
    EXPECT_EQ(tier(), "platino");
    EXPECT_TRUE(manager->revisaSkinTiempo);
    EXPECT_EQ(bestTime(), clock->tiempoFinal);
    EXPECT_GT(bestTime(), 25);
    EXPECT_LT(bestTime(), 25.2f);
}

TEST_F(GoalTest, AFirstFinishRecordsNoTime) {
    load();
    frames(30);
    touchGoal();
    frames(2);
    EXPECT_TRUE(goalHeld());
    EXPECT_FALSE(clock->timechecked);
    EXPECT_EQ(clock->tiempoFinal, quimby::timerClock::kNotTimed);
    EXPECT_EQ(tier(), "nada");
    EXPECT_EQ(bestTime(), 999);
}

}  // namespace
}  // namespace goaltest
