// The chest of a rare thing: who opens it, what it stores and announces, what it reports.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "case_names.h"
#include "core/gameMANAGEMENT.h"
#include "core/saveManager.h"
#include "keys_fixture.h"
#include "level/cofreDesbloquea.h"
#include "platform/animation/animator.h"
#include "platform/services/games_service.h"
#include "platform/services/games_service_system.h"
#include "progression/resultMenu.h"

namespace leveltest {
namespace {

using nlohmann::json;

struct ChestCase {
    const char* name;
    int kind;  // queDesbloqueo
    bool disparable;
    const char* body;  // "hero", "shot" or "stone"
    bool heldBefore;
    // Whether this body opens the chest now. It is false for a chest found before, although that
    // one stands open.
    bool opens;
};

class ChestTest : public LevelObjectsTest, public ::testing::WithParamInterface<ChestCase> {
  protected:
    quimby::cofreDesbloquea* chest = nullptr;
    platform::GamesService* service = nullptr;

    // Sets up a games service with the game's real achievement list, so the tests can ask what a
    // chest reported. The tests call it before they load the chest.
    void connect() {
        manager->estoyConectado = true;
        platform::GamesServiceConfig config;
        std::ifstream catalog(std::string(QUIMBY_SOURCE_DIR) + "/content/achievements.json");
        config.catalog = platform::AchievementCatalog::fromJson(nlohmann::json::parse(catalog),
                                                                "achievements.json");
        config.dataFolder = folder.path();
        world->addSystem<platform::GamesServiceSystem>(std::move(config));
        service = platform::gamesService(*world);
        service->activate();
        service->authenticate({});
    }
    void loadChest(int kind, bool disparable) {
        load(
            {placed("chest", "chest",
                    {{"cofreDesbloquea", {{"queDesbloqueo", kind}, {"disparable", disparable}}}})});
        chest = component<quimby::cofreDesbloquea>("chest");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(chest);
        frames();  // the animator takes its trigger
    }
    platform::Collider& body(const std::string& which) {
        // Any name other than "hero" or "shot" gives the stone, so a misspelt case would quietly
        // test the stone.
        return which == "hero" ? hero() : which == "shot" ? shot() : stone();
    }
    bool open() const { return chest->anim->isInState("abierto"); }
    // Asks the service for its list and picks out one achievement. The result stays empty when no
    // list comes or the achievement is not in it, so the tests compare with a full optional: "not
    // completed" and "not known" must not look the same.
    std::optional<bool> completed(const char* achievement) {
        std::optional<bool> done;
        service->loadAchievements([&](std::optional<std::vector<platform::AchievementInfo>> list) {
            for (const auto& a : list.value_or(std::vector<platform::AchievementInfo>{}))
                if (a.id == service->achievementId(achievement)) done = a.completed;
        });
        frames(3);
        return done;
    }
};

TEST_P(ChestTest, OpensForItsOwnBodyUnlessFoundBefore) {
    const ChestCase& c = GetParam();
    // Set before the chest loads, because a chest found before has to be open from its start.
    manager->cosasRaras[static_cast<std::size_t>(c.kind)] = c.heldBefore;
    loadChest(c.kind, c.disparable);
    EXPECT_EQ(open(), c.heldBefore);  // found before, it stands open from the start

    chest->onTriggerEnter(body(c.body));
    frames();
    EXPECT_EQ(open(), c.opens || c.heldBefore);
    EXPECT_EQ(manager->cosasRaras[static_cast<std::size_t>(c.kind)], c.opens || c.heldBefore);
    // The stored number is the kind plus one, which keeps 0 free for "nothing found": kind 0 gives
    // 1 and kind 2 gives 3.
    EXPECT_EQ(result->numSkinSecreta, c.opens ? c.kind + 1 : 0);
    EXPECT_EQ(result->daleSkinRara, c.opens);
    // Opening writes the save file at once. A chest that stays shut, or was open already, must
    // write none.
    EXPECT_EQ(std::filesystem::exists(quimby::saveManager::saveFilePath()), c.opens);
}

// Touch and shot exclude each other: a chest with disparable set ignores the hero, one without it
// ignores shots, and a stone does not open the one it touches.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChestTest,
    ::testing::Values(ChestCase{"touchedByTheHero", 1, false, "hero", false, true},
                      ChestCase{"shotWhenItWantsATouch", 1, false, "shot", false, false},
                      ChestCase{"shotWhenDisparable", 2, true, "shot", false, true},
                      ChestCase{"touchedWhenDisparable", 2, true, "hero", false, false},
                      ChestCase{"touchedByAStone", 0, false, "stone", false, false},
                      ChestCase{"rareThingZeroByTouch", 0, false, "hero", false, true},
                      ChestCase{"foundBefore", 1, false, "hero", true, false}),
    testsupport::caseNames([](const ChestCase& c) { return c.name; }));

// A suite of its own for tests without a parameter, so GetParam must not be called in them.
class ChestReportTest : public ChestTest {};

// The report does not depend on the opening: the shot leaves the rare thing unfound, yet the
// achievement is completed.
TEST_F(ChestReportTest, AShotThatCannotOpenItStillReportsItsAchievement) {
    connect();
    loadChest(1, false);
    chest->onTriggerEnter(shot());
    frames(3);
    EXPECT_FALSE(manager->cosasRaras[1]);
    EXPECT_EQ(completed("achChestOne"), std::optional<bool>(true));
}

TEST_F(ChestReportTest, KindZeroReportsNothingAndOffLineNothingIsReported) {
    connect();
    loadChest(0, false);
    chest->onTriggerEnter(hero());
    frames(3);
    EXPECT_TRUE(manager->cosasRaras[0]);
    EXPECT_EQ(completed("achChestOne"), std::optional<bool>(false));
    EXPECT_EQ(completed("achChestTwo"), std::optional<bool>(false));

    // Only the manager's flag goes off. The service stays in the world, so completed() can still
    // ask it afterwards.
    manager->estoyConectado = false;
    world->destroy(&chest->entity());
    // The old chest has to be gone before another with the same id is loaded.
    frames();
    loadChest(2, true);
    chest->onTriggerEnter(shot());
    frames(3);
    EXPECT_TRUE(manager->cosasRaras[2]);
    EXPECT_EQ(completed("achChestTwo"), std::optional<bool>(false));
}

TEST_F(ChestReportTest, AManagerMadeAfterTheStartIsFoundTwoSecondsLater) {
    loadChest(1, false);
    // As if no manager was there at the start.
    chest->gameManagement = {};
    // The chest loaded while this was still false, so it can learn of it only from the manager it
    // finds later.
    manager->cosasRaras[1] = true;
    chest->onTriggerEnter(hero());
    // Checked before any frame runs: without a manager the touch hands nothing to the result menu.
    EXPECT_EQ(result->numSkinSecreta, 0);
    seconds(2);
    EXPECT_TRUE(chest->gameManagement);
    // One more frame lets the animator act on the trigger, as in loadChest.
    frames();
    EXPECT_TRUE(open());
}

}  // namespace
}  // namespace leveltest
