// Sign-in and the platinum update: the figures, the log lines and one update at a time.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "manager_fixture.h"
#include "platform/core/log.h"

namespace coregametest {
namespace {

using platform::AchievementInfo;
using quimby::gameMANAGEMENT;

// Starts each test with a signed-in manager and an empty log, and gives helpers that ask the
// service itself, not the manager, for the platinum progress.
class PlatinumTest : public ManagerTest {
  protected:
    gameMANAGEMENT* m = nullptr;

    void SetUp() override {
        ManagerTest::SetUp();
        m = makeManager();
        // The sign-in answer comes in a later frame, and without it sumaPlatino would do nothing.
        settle();
        ASSERT_TRUE(m->estoyConectado);
        platform::clearLog();
    }

    std::string platinumId() const { return service->achievementId("achPlatinum"); }
    // Catalogue order, the same on each call, so complete(5) after complete(3) repeats the first
    // three and adds two.
    std::vector<std::string> otherIds() const {
        std::vector<std::string> ids;
        for (const auto& def : service->catalog().all())
            if (def.setting != "achPlatinum") ids.push_back(def.id);
        return ids;
    }
    // Steps the world until the service answers, so requests already pending are finished too.
    // Gives -1 when the list has no platinum entry, and throws if no list came.
    int platinumSteps() {
        std::optional<std::vector<AchievementInfo>> list;
        service->loadAchievements([&list](auto l) { list = std::move(l); });
        settle();
        for (const AchievementInfo& a : list.value())
            if (a.id == platinumId()) return a.currentSteps;
        return -1;
    }
    // `count` must not exceed the number of other achievements, as the index is not checked.
    void complete(int count) {
        std::vector<std::string> ids = otherIds();
        for (int i = 0; i < count; ++i) service->reportProgress(ids[i], 100);
        settle();
    }
};

struct Figures {
    const char* what;
    int others;
    int completed;
    std::vector<double> platinumPercents;  // entries with platinum's identifier, in list order
    int stepsSent;
};

TEST_F(PlatinumTest, AddsOnlyTheStepsTheFirstPlatinumEntryLacks) {
    // Steps sent are the completed others minus the steps platinum already has, not below zero.
    // Those are its percentage of the others' count, with halves rounded to even: 50% of 5 is 2.5,
    // so 2, and 3 - 2 sends 1; 50% of 7 is 3.5, so 4, and 5 - 4 sends 1. At 40% of 15 there are 6
    // against 1 completed, so nothing is sent.
    const std::vector<Figures> cases = {
        {"20% of 15 is 3 granted; 4 complete", 15, 4, {20}, 1},
        {"10% of 15 is 1.5, rounded to even 2; 3 complete", 15, 3, {10}, 1},
        {"10% of 15 with 2 complete", 15, 2, {10}, 0},
        {"completed below expected", 15, 1, {40}, 0},
        {"no platinum entry", 15, 4, {}, 0},
        {"only the first entry counts", 15, 5, {20, 0}, 2},
        {"2.5 rounds to 2", 5, 3, {50}, 1},
        {"3.5 rounds to 4", 7, 5, {50}, 1},
    };
    for (const Figures& c : cases) {
        std::vector<AchievementInfo> list;
        for (int i = 0; i < c.others; ++i) {
            AchievementInfo a;
            a.id = "other" + std::to_string(i);
            a.completed = i < c.completed;
            a.percentCompleted = a.completed ? 100 : 0;
            list.push_back(a);
        }
        for (std::size_t i = 0; i < c.platinumPercents.size(); ++i) {
            AchievementInfo a;
            a.id = platinumId();
            a.incremental = true;
            a.percentCompleted = c.platinumPercents[i];
            // Entries go to positions 0 and 2, with an ordinary one between. For {20, 0} the first
            // gives 5 - 3 = 2 steps; using the second would give 5.
            list.insert(list.begin() + static_cast<long>(i * 2), a);
        }
        // The list is made by hand but the steps go to the real service, which keeps them from
        // case to case, so only the difference is compared.
        int before = platinumSteps();
        // Two cases log the same "Logros: 4/15", so without clearing the later one would count 2.
        platform::clearLog();
        m->platinumListLoaded(list);
        settle();
        EXPECT_EQ(platinumSteps() - before, c.stepsSent) << c.what;
        std::string logros =
            "Logros: " + std::to_string(c.completed) + "/" + std::to_string(c.others);
        EXPECT_EQ(count(logros), 1) << c.what;
        EXPECT_EQ(count("Platino actualizado: True"), c.stepsSent > 0 ? 1 : 0) << c.what;
    }
}

TEST_F(PlatinumTest, NoListIsLoggedAndNothingSent) {
    m->platinumListLoaded(std::nullopt);
    settle();
    EXPECT_EQ(count("Error cargando logros"), 1);
    EXPECT_EQ(platinumSteps(), 0);
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    for (const std::string& line : platform::loggedLines())
        EXPECT_NE(line.rfind("Logros: ", 0), 0u) << line;
}

TEST_F(PlatinumTest, RequestsInOneFrameRunOneAfterAnotherAndNeverAskTwice) {
    complete(3);
    // The first request adds 3 steps. The other two load the list after that, find 3 completed and
    // 3 granted, and send nothing, hence three "Logros" lines but one update.
    for (int i = 0; i < 3; ++i) m->sumaPlatino();
    settle();
    EXPECT_EQ(platinumSteps(), 3);
    EXPECT_EQ(count("Platino actualizado: True"), 1);
    EXPECT_EQ(count("Logros: 3/15"), 3);

    // A request made while another is running still sees what was completed meanwhile.
    complete(5);
    m->sumaPlatino();
    frame();  // the list is in and two steps are being added
    // This sixth completion comes after the running request has read its list, which gives 5 - 3 =
    // 2 steps. Only the second request can see it and add the last one, for 6 in all.
    service->reportProgress(otherIds()[5], 100);
    m->sumaPlatino();
    settle();
    EXPECT_EQ(platinumSteps(), 6);
}

TEST_F(PlatinumTest, NothingHappensWhileNotSignedIn) {
    // Only the manager's flag is cleared; the service stays signed in, so platinumSteps can still
    // confirm that nothing was sent.
    m->estoyConectado = false;
    m->sumaPlatino();
    settle();
    const auto& lines = platform::loggedLines();
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.rfind("Logros", 0) == 0; }));
    EXPECT_EQ(platinumSteps(), 0);
}

TEST_F(ManagerTest, SignInResultSetsTheFlagAndTheIndicator) {
    struct Case {
        bool fails;
        bool connected;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        // Sign-in success is fixed when the world is built, so each case replaces the one from
        // SetUp and needs its own manager.
        makeWorld(c.fails);
        platform::clearLog();
        gameMANAGEMENT* m = makeManager();
        EXPECT_FALSE(m->estoyConectado);  // the answer comes in a later frame
        settle();
        EXPECT_EQ(m->estoyConectado, c.connected);
        EXPECT_EQ(m->indicadorConectado->activeSelf(), c.connected);
        EXPECT_EQ(count("Fallo al iniciar sesión: Canceled"), c.fails ? 1 : 0);
    }
}

}  // namespace
}  // namespace coregametest
