// The chronometer: it runs only on a replay, on the game clock, stops past 999 s, and grades
// the final time against its limits; and the record panel that shows the best time.
#include "goal_fixture.h"

#include "case_names.h"
#include "platform/core/content_error.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace goaltest {
namespace {

using quimby::timerClock;

class ChronometerTest : public GoalTest {
  protected:
    void loadReplay() {
        manager->watermelon[kLevel] = true;
        load();
    }
    std::string shown() const { return clock->contadorText->text; }
};

TEST_F(ChronometerTest, AFirstRunIsNotTimed) {
    load();
    EXPECT_FALSE(clock->melonCogido);
    EXPECT_FALSE(clock->visibleTime->activeSelf());
    EXPECT_FALSE(clock->fondoVisibleTime->enabled());
    frames(50);
    EXPECT_EQ(clock->contador, 0);
    EXPECT_EQ(clock->tiempoFinal, timerClock::kNotTimed);
}

TEST_F(ChronometerTest, AReplayIsTimedOnTheGameClock) {
    loadReplay();
    EXPECT_TRUE(clock->melonCogido);
    EXPECT_TRUE(clock->visibleTime->activeSelf());
    EXPECT_TRUE(clock->fondoVisibleTime->enabled());
    frames(50);
    EXPECT_NEAR(clock->contador, 1.0f, 0.021f);
    // About one second: "00:98" to "01:02" as the display writes it.
    ASSERT_EQ(shown().size(), 5u) << shown();
    EXPECT_TRUE(shown().rfind("00:9", 0) == 0 || shown().rfind("01:0", 0) == 0) << shown();

    // A pause (time scale 0) does not count.
    const float before = clock->contador;
    world->time().timeScale = 0;
    frames(100);
    EXPECT_EQ(clock->contador, before);
    world->time().timeScale = 1;
    frames(25);
    EXPECT_NEAR(clock->contador, before + 0.5f, 0.021f);
}

TEST_F(ChronometerTest, ItStopsAtTheGoalAndGradesOnce) {
    loadReplay();
    frames(30);
    touchGoal();
    const float final = clock->tiempoFinal;
    EXPECT_EQ(final, clock->contador);
    EXPECT_TRUE(clock->timechecked);
    frames(30);
    EXPECT_EQ(clock->contador, final);
    // Graded once: a later frame does not grade again.
    clock->recordCheck = "graded before";
    frames(1);
    EXPECT_EQ(clock->recordCheck, "graded before");
}

TEST_F(ChronometerTest, ARunPast999SecondsStopsCounting) {
    loadReplay();
    clock->tiempoInicio -= 998.95f;
    int n = 0;
    while (clock->contador <= timerClock::kLongestRun && n++ < 20) frames(1);
    const float last = clock->contador;
    ASSERT_GT(last, 999);
    frames(20);
    EXPECT_EQ(clock->contador, last);
    EXPECT_EQ(shown(), "999:999");
    touchGoal();
    EXPECT_EQ(clock->tiempoFinal, last);
    EXPECT_EQ(clock->recordCheck, "nada");
}

// A final time against the limits 60, 45, 35, 28, 22: a time equal to a limit earns it.
struct Grade {
    float time;
    const char* tier;
};

class ChronometerGrade : public ChronometerTest, public ::testing::WithParamInterface<Grade> {};

TEST_P(ChronometerGrade, EarnsTheTierOfItsBand) {
    loadReplay();
    clock->metaDetectada = true;  // the goal, without the time it took to get there
    clock->contador = GetParam().time;
    frames(1);
    EXPECT_EQ(clock->tiempoFinal, GetParam().time);
    EXPECT_EQ(clock->recordCheck, GetParam().tier);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ChronometerGrade,
    ::testing::Values(Grade{998, "nada"}, Grade{60.01f, "nada"}, Grade{60, "bronce"},
                      Grade{45.01f, "bronce"}, Grade{45, "plata"}, Grade{35, "oro"},
                      Grade{28.01f, "oro"}, Grade{28, "platino"}, Grade{22.01f, "platino"},
                      Grade{22, "max"}, Grade{0, "max"}),
    testsupport::caseNames([](const Grade& g) { return testsupport::describe(g.time, g.tier); }));

TEST_F(ChronometerTest, AChronometerNeedsFiveLimits) {
    Layout layout;
    layout.records = {60, 45, 35, 28};
    try {
        load(layout);
        ADD_FAILURE() << "four limits accepted";
    } catch (const platform::ContentError& e) {
        const std::string message = e.what();
        for (const char* part : {"Cronometro", "timerClock", "records", "holds 4"})
            EXPECT_NE(message.find(part), std::string::npos) << part << " not in: " << message;
    }
}

// The record panel: the best time once the level has a tier.
TEST_F(GoalTest, TheRecordPanelShowsOnlyARecordedTier) {
    struct Case {
        bool finished;
        const char* tier;
        bool shown, badge;
    };
    for (Case c : {Case{false, "oro", false, false}, Case{true, "nada", false, false},
                   Case{true, "bronce", true, false}, Case{true, "oro", true, false},
                   Case{true, "platino", true, true}, Case{true, "max", true, true}}) {
        SCOPED_TRACE(testsupport::describe(c.finished, c.tier));
        manager->watermelon[kLevel] = c.finished;
        manager->gems[kLevel] = c.tier;
        manager->gemsTime[kLevel] = 31.5f;
        load();
        EXPECT_EQ(record->recordSeVe->activeSelf(), c.shown);
        EXPECT_EQ(record->imagenPropia->enabled(), c.shown);
        EXPECT_EQ(record->creators->activeSelf(), c.badge);
        if (c.shown) {
            EXPECT_EQ(record->textorecord->text, "31:50");
        }
    }
}

// Times on screen: whole seconds and hundredths, both truncated, in single precision.
struct TimeText {
    float seconds;
    const char* text;
};

class RecordText : public GoalTest, public ::testing::WithParamInterface<TimeText> {};

TEST_P(RecordText, TruncatesInSinglePrecision) {
    manager->watermelon[kLevel] = true;
    manager->gems[kLevel] = "plata";
    manager->gemsTime[kLevel] = GetParam().seconds;
    load();
    EXPECT_EQ(record->textorecord->text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Times, RecordText,
    ::testing::Values(TimeText{9.999f, "09:99"}, TimeText{59.995f, "59:99"},
                      TimeText{61.5f, "61:50"}, TimeText{5.37f, "05:37"}, TimeText{75.25f, "75:25"},
                      TimeText{75.2f, "75:19"}, TimeText{123.4f, "123:40"}, TimeText{999, "999:00"},
                      TimeText{0, "00:00"}),
    testsupport::caseNames([](const TimeText& c) { return std::string(c.text); }));

}  // namespace
}  // namespace goaltest
