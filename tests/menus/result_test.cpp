// The result screen of the flow test ground: the state it captures at level start, its slot
// layouts, and the tally that revisaTodo animates step by step on the real clock once the
// in-game menu has opened the results.
#include <functional>
#include <vector>

#include "flow_fixture.h"
#include "platform/animation/animator.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "progression/Watermelon.h"
#include "progression/resultAnimation.h"
#include "progression/timerClock.h"
#include "progression/totemLogic.h"

namespace flowtest {
namespace {

namespace names = quimby::resultAnimation;
using quimby::resultMenu;
using quimby::tipoResultado;

// What the player held of a level before this run, and what the run brings to the goal.
struct Held {
    bool watermelon = false;
    bool medal = false;
    const char* tier = "nada";
    float bestTime = 999;
    bool totem = false;
};
struct ThisRun {
    bool medal = false;        // the medal is carried to the goal
    float time = 9999;         // the chronometer's final time (9999: it did not run)
    const char* newTier = "";  // the tier the chronometer's grading leaves, "" unchanged
};

class Results : public FlowTest {
  protected:
    quimby::Watermelon* goal = nullptr;
    quimby::timerClock* clock = nullptr;
    quimby::totemLogic* totem = nullptr;
    double opened = 0;  // real time of despiertaResultados

    // The test ground as level `nivel` of a world whose totem is `totemNumber`.
    void level(int nivel, int totemNumber, const Held& held,
               tipoResultado screen = tipoResultado::noTotem) {
        loadLevel();
        // The main menu takes the last run's news before a level starts.
        manager->revisaSkinSandias = false;
        manager->revisaSkinMedallas = false;
        manager->watermelon[nivel] = held.watermelon;
        manager->medals[nivel] = held.medal;
        manager->gems[nivel] = held.tier;
        manager->gemsTime[nivel] = held.bestTime;
        manager->totems[totemNumber] = held.totem;
        manager->actualizarStats();
        results->resultado = screen;
        if (screen == tipoResultado::esTotem) {
            totem = world->createEntity("Totem")->addComponent<quimby::totemLogic>();
            totem->numNivel = nivel;
            totem->numTotem = totemNumber;
            menu->totemLog = totem;
        } else {
            goal = world->createEntity("Goal")->addComponent<quimby::Watermelon>();
            goal->numNivel = nivel;
            goal->numTotem = totemNumber;
            menu->watermelon = goal;
        }
        clock = world->createEntity("Clock")->addComponent<quimby::timerClock>();
        clock->records = {40, 30, 20, 10, 5};
        frames();    // the result screen captures the level's state at its start ...
        frames(66);  // ... and again a second into the level
    }

    // The goal is reached: the pick-up's writes, then the results open.
    void finish(int nivel, const ThisRun& run) {
        if (!manager->watermelon[nivel]) manager->revisaSkinSandias = true;
        if (run.medal && !manager->medals[nivel]) manager->revisaSkinMedallas = true;
        if (run.medal) manager->medals[nivel] = true;
        manager->watermelon[nivel] = true;
        manager->actualizarStats();
        clock->tiempoFinal = run.time;
        clock->contador = run.time;
        // As the goal leaves the chronometer: stopped at the goal, the time already graded
        // (the test writes the grade itself below).
        clock->melonCogido = true;
        clock->metaDetectada = true;
        clock->timechecked = true;
        menu->despiertaResultados();
        opened = realTime();
        // The chronometer grades the time in the next frame, long before the tally.
        if (*run.newTier) manager->gems[nivel] = run.newTier;
        if (run.time < manager->gemsTime[nivel]) manager->gemsTime[nivel] = run.time;
    }

    // Seconds after the results opened at which `holds` first holds, stepping frames (at most
    // `limit` seconds); -1 when it never does.
    double when(const std::function<bool()>& holds, double limit = 5) {
        while (!holds()) {
            if (realTime() - opened > limit) return -1;
            frames();
        }
        return realTime() - opened;
    }
    void until(double secondsAfterOpening) { untilReal(opened + secondsAfterOpening); }
    float pitch() const { return results->audio->pitch; }
    static bool playing(const platform::Ref<platform::Animator>& a, const char* state,
                        float speed) {
        return a->isInState(state) && a->speed() == speed;
    }
};

constexpr double kTolerance = 1.0 / 60 + 1e-6;

// First finish of level 4 with its medal, no skin threshold reached: at 1.5 s the watermelon
// slot animates with a tick; at 2.0 s the new-world banner starts and, in the same frame, the
// medal slot animates with a higher tick; at 2.5 s the chronometer switches on, its clock
// sounds at 2.7 s; no star (the level's tier is "nada").
TEST_F(Results, TheWorkedExampleRunsOnTheRealClock) {
    level(4, 0, {});
    finish(4, {.medal = true});
    EXPECT_EQ(world->time().timeScale, 0);
    EXPECT_TRUE(playing(results->crono, names::crono::kIdleDesact, 0)) << "the slot starts off";

    EXPECT_NEAR(when([&] { return results->sandia->isInState(names::sandia::kGo); }), 1.5,
                kTolerance);
    EXPECT_FLOAT_EQ(pitch(), 1.3f);
    EXPECT_TRUE(playing(results->crono, names::crono::kIdleDesact, 0)) << "still off";

    EXPECT_NEAR(when([&] { return results->nuevoMundo->speed() == 1; }), 2.0, kTolerance);
    EXPECT_TRUE(results->nuevoMundo->isInState(names::banner::kNewWorld));
    EXPECT_TRUE(results->medalla->isInState(names::medalla::kGo)) << "in the banner's frame";
    EXPECT_FLOAT_EQ(pitch(), 1.6f);

    EXPECT_NEAR(when([&] { return playing(results->crono, names::crono::kIdleDesact, 1); }), 2.5,
                kTolerance);
    EXPECT_NEAR(when([&] { return pitch() == 2.0f; }), 2.7, kTolerance);

    until(4);
    EXPECT_TRUE(results->revSandia && results->revMedalla && results->revCrono);
    EXPECT_FALSE(results->estrelleo);
    EXPECT_TRUE(playing(results->star, names::star::kIdleIn, 0));
    EXPECT_EQ(world->time().timeScale, 0);
}

TEST_F(Results, FirstFinishesSwitchTheChronometerOnAfterTheirSlotsAndOpenWorldsOnce) {
    struct Row {
        const char* what;
        int nivel;
        bool held;  // finished before
        bool medal;
        bool banner;
        double chronoOn;  // seconds after the results open
    };
    const Row rows[] = {
        {"level 9, first finish", 9, false, false, true, 2.0},
        {"level 2, first finish with its medal", 2, false, true, false, 2.5},
        {"level 2, first finish", 2, false, false, false, 2.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        level(row.nivel, 1, {.watermelon = row.held});
        finish(row.nivel, {.medal = row.medal});
        EXPECT_NEAR(when([&] { return playing(results->crono, names::crono::kIdleDesact, 1); }),
                    row.chronoOn, kTolerance);
        until(4);
        EXPECT_EQ(results->nuevoMundo->speed() == 1, row.banner);
    }
}

TEST_F(Results, AReplayOfALastLevelOfAWorldShowsNoNewWorld) {
    level(9, 1, {.watermelon = true, .tier = "bronce", .bestTime = 35});
    finish(9, {.time = 36});
    until(4);
    EXPECT_TRUE(results->revCrono);
    EXPECT_TRUE(playing(results->nuevoMundo, names::banner::kNewWorld, 0));
}

TEST_F(Results, AReplayThatWinsNothingAnimatesNoSlot) {
    level(2, 1, {.watermelon = true, .medal = true, .tier = "oro", .bestTime = 20});
    EXPECT_TRUE(results->sandia->isInState(names::sandia::kCompleted));
    EXPECT_TRUE(results->medalla->isInState(names::medalla::kCompleted));
    EXPECT_EQ(results->tiempoNivel->text, "20:00");
    EXPECT_EQ(results->baseCrono->sprite, results->timers.at(resultMenu::kTimerOro));
    finish(2, {.medal = true, .time = 25});
    // The whole tally passes in the frame it starts.
    EXPECT_NEAR(when([&] { return results->revCrono; }), 1.5, kTolerance);
    EXPECT_TRUE(results->sandia->isInState(names::sandia::kCompleted));
    EXPECT_TRUE(results->medalla->isInState(names::medalla::kCompleted));
    EXPECT_TRUE(playing(results->crono, names::crono::kTiempea, 1));
    EXPECT_TRUE(playing(results->star, names::star::kIdleIn, 0));
    EXPECT_FLOAT_EQ(pitch(), 1.0f) << "no tick";
}

TEST_F(Results, ANewBestTimeShowsTheRunsTimeAndTheTierItEarned) {
    level(2, 1, {.watermelon = true, .tier = "oro", .bestTime = 20});
    finish(2, {.time = 9.5f, .newTier = "platino"});
    EXPECT_NEAR(when([&] { return results->tiempoNivel->text == "09:50"; }), 1.5, kTolerance);
    EXPECT_EQ(results->baseCrono->sprite, results->timers.at(resultMenu::kTimerPlatino));
    EXPECT_TRUE(playing(results->crono, names::crono::kTiempea, 1));
    EXPECT_FLOAT_EQ(pitch(), 1.3f);
    EXPECT_EQ(manager->currentGems, 1) << "the counts are brought up to date";
    EXPECT_FALSE(results->revCrono) << "the step waits half a second";
    EXPECT_NEAR(when([&] { return results->revCrono; }), 2.0, kTolerance);
}

TEST_F(Results, MaxWithoutANewRecordStillTicks) {
    level(2, 1, {.watermelon = true, .tier = "platino", .bestTime = 3});
    finish(2, {.time = 4, .newTier = "max"});
    until(1.6);
    EXPECT_EQ(results->baseCrono->sprite, results->timers.at(resultMenu::kTimerMax));
    EXPECT_FLOAT_EQ(pitch(), 1.3f);
    EXPECT_EQ(results->tiempoNivel->text, "03:00") << "the record stays";
}

TEST_F(Results, ALevelCompleteAtItsStartShowsItsStarFromTheStartAndNeverAgain) {
    level(0, 0,
          {.watermelon = true, .medal = true, .tier = "platino", .bestTime = 8, .totem = true});
    EXPECT_TRUE(playing(results->star, names::star::kGo, 1));
    EXPECT_TRUE(results->estrelleo);
    finish(0, {.medal = true, .time = 9});
    until(4);
    EXPECT_TRUE(results->revCrono);
    EXPECT_TRUE(playing(results->star, names::star::kGo, 1)) << "not shown again";
}

TEST_F(Results, TheRunThatCompletesALevelShowsTheStarAtTheEndOfTheTally) {
    level(0, 0, {.watermelon = true, .tier = "platino", .bestTime = 8, .totem = true});
    EXPECT_TRUE(playing(results->star, names::star::kIdleIn, 0));
    finish(0, {.medal = true, .time = 9});
    EXPECT_NEAR(when([&] { return results->estrelleo; }), 2.0, kTolerance);
    EXPECT_TRUE(playing(results->star, names::star::kIdleIn, 1));
    EXPECT_FLOAT_EQ(pitch(), 1.0f) << "the star's sound starts the pitch over";
}

TEST_F(Results, EachKindOfScreenLaysItsSlotsOut) {
    using platform::Vec2;
    struct Row {
        const char* what;
        tipoResultado screen;
        Vec2 sandia, medalla, totem, crono;
    };
    const Row rows[] = {
        {"three slots",
         tipoResultado::noTotem,
         {-174, -25},
         {-9.79f, -27},
         {99999, 99999},
         {166, -1}},
        {"four slots",
         tipoResultado::Totem,
         {-235.5f, -25},
         {-88.29f, -27},
         {43.8f, -27},
         {196.1f, -1}},
        {"a totem level",
         tipoResultado::esTotem,
         {-235.5f, -25},
         {-88.29f, -27},
         {43.8f, -27},
         {196.1f, -1}},
    };
    auto expectAt = [](const platform::Ref<platform::UiRect>& rect, Vec2 at, const char* slot) {
        EXPECT_FLOAT_EQ(rect->anchoredPosition.x, at.x) << slot;
        EXPECT_FLOAT_EQ(rect->anchoredPosition.y, at.y) << slot;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        level(6, 1, {}, row.screen);
        expectAt(results->sandiaTransform, row.sandia, "watermelon");
        expectAt(results->medallaTransform, row.medalla, "medal");
        expectAt(results->totemTransform, row.totem, "totem");
        expectAt(results->cronoTransform, row.crono, "chronometer");
    }
}

// A bonus level's goal has no level number: its screen shows the watermelon alone, with no
// medal slot, no chronometer and no star, and keeps them hidden through the tally. A level
// with a number keeps all three.
TEST_F(Results, ALevelWithoutANumberShowsItsWatermelonAlone) {
    struct Row {
        const char* what;
        int nivel;
        bool shown;
        platform::Vec2 sandia;
    };
    const Row rows[] = {{"a bonus level", -1, false, resultMenu::kSandiaSola},
                        {"level 3", 3, true, resultMenu::kSandia3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        loadLevel();
        manager->revisaSkinSandias = false;
        goal = world->createEntity("Goal")->addComponent<quimby::Watermelon>();
        goal->numNivel = row.nivel;
        menu->watermelon = goal;
        frames();
        frames(66);
        auto shown = [&] {
            return std::vector<bool>{results->medallaTransform->entity().activeSelf(),
                                     results->cronoTransform->entity().activeSelf(),
                                     results->estrellaTransform->entity().activeSelf()};
        };
        const std::vector<bool> expected(3, row.shown);
        EXPECT_EQ(shown(), expected);
        EXPECT_TRUE(results->sandiaTransform->entity().activeSelf());
        EXPECT_FLOAT_EQ(results->sandiaTransform->anchoredPosition.x, row.sandia.x);
        // The goal of a bonus level writes no slot; the results open as on any level.
        if (row.nivel >= 0) manager->watermelon[row.nivel] = true;
        menu->despiertaResultados();
        opened = realTime();
        until(4);
        EXPECT_TRUE(results->revSandia && results->revCrono);
        EXPECT_EQ(shown(), expected) << "the tally leaves them as they are";
        EXPECT_FALSE(results->estrelleo);
    }
}

TEST_F(Results, ATotemLevelAnimatesItsTotemUnlessItWasHeldBefore) {
    struct Row {
        const char* what;
        bool heldBefore;
    };
    for (const Row& row : {Row{"a new totem", false}, Row{"a totem held before", true}}) {
        SCOPED_TRACE(row.what);
        level(6, 1, {.watermelon = true, .totem = row.heldBefore}, tipoResultado::esTotem);
        EXPECT_EQ(results->tieneTotem, row.heldBefore);
        manager->totems[1] = true;  // the pick-up
        menu->despiertaResultados();
        opened = realTime();
        until(1.6);
        EXPECT_TRUE(results->tieneTotem);
        if (row.heldBefore)
            EXPECT_TRUE(results->totemAnim->isInState(names::totem::kCompleted));
        else
            EXPECT_TRUE(playing(results->totemAnim, names::totem::kIdle, 1));
    }
}

TEST_F(Results, OpeningTheResultsFreezesPlayAndSetsTheScreenGoing) {
    level(3, 0, {});
    EXPECT_EQ(results->watermelon.get(), goal);
    EXPECT_EQ(menu->animResultados->speed(), 0);
    EXPECT_EQ(menu->resultadosMelones->speed(), 0);
    EXPECT_FALSE(menu->resultados->activeSelf());
    finish(3, {});
    frames();
    EXPECT_TRUE(menu->results);
    EXPECT_TRUE(menu->resultados->activeSelf());
    EXPECT_FALSE(menu->pausa->activeSelf());
    EXPECT_EQ(menu->animResultados->speed(), 1);
    EXPECT_EQ(menu->resultadosMelones->speed(), 1);
    EXPECT_EQ(world->time().timeScale, 0);
    EXPECT_FALSE(input->action("Moverse").enabled());
    // No pause over the results, and the music stays as it is.
    menu->recargaMenu = quimby::gameMenuManagement::kArmed;
    press("Escape");
    EXPECT_FALSE(menu->pausado);
    EXPECT_FLOAT_EQ(manager->music, 1.0f);
}

TEST_F(Results, WithoutTheMelonsAnimatorTheResultsOpenAsUsual) {
    level(3, 0, {});
    menu->resultadosMelones = {};
    finish(3, {});
    EXPECT_NEAR(when([&] { return results->revSandia; }), 2.0, kTolerance);
    EXPECT_TRUE(menu->resultados->activeSelf());
}

TEST_F(Results, TheDefaultButtonIsSelectedAfterTwoSecondsForAGamepadOnly) {
    for (bool gamepad : {true, false}) {
        SCOPED_TRACE(gamepad ? "gamepad" : "touch");
        level(3, 0, {});
        manager->gamepadConnected = gamepad;
        finish(3, {});
        until(1.9);
        EXPECT_EQ(menu->eventSystem->selected(), nullptr);
        until(2.1);
        EXPECT_EQ(menu->eventSystem->selected(),
                  gamepad ? menu->botonPredefinidoResultado.get() : nullptr);
    }
}

}  // namespace
}  // namespace flowtest
