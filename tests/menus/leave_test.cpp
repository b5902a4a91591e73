// Leaving a level from the in-game menu: the restart and the way back to the main menu, their
// real-clock waits, what they keep and reset in the game manager, and the world page the main
// menu is told to show for every kind of level.
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow_fixture.h"
#include "progression/Watermelon.h"
#include "progression/totemLogic.h"

namespace flowtest {
namespace {

using quimby::gameMenuManagement;

class Leave : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        loadLevel();
    }
    void openMenu() {
        untilArmed();
        press("Escape");
        ASSERT_TRUE(menu->pausado);
    }
    // Frames until a scene load or `limit` seconds of real time; the real time it took.
    double secondsUntilALoad(double limit) {
        const double from = realTime();
        while (loads == 0 && realTime() - from < limit) frames();
        return realTime() - from;
    }
};

TEST_F(Leave, RestartReloadsTheLevelAfterOneAndAHalfSecondsOfRealTimeKeepingTheDeaths) {
    manager->muertes = 3;
    openMenu();
    menu->restartTheLevel();
    EXPECT_FALSE(menu->pausado);
    EXPECT_EQ(world->time().timeScale, 0);
    EXPECT_NEAR(secondsUntilALoad(3), gameMenuManagement::kRestartWait, kFrame + 1e-9);
    EXPECT_EQ(world->activeScene().file, "scenes/flow_test.json");
    EXPECT_EQ(manager->muertes, 3);
    // Nothing in the test ground plays the level goal's part, so the clock stays stopped.
    EXPECT_EQ(world->time().timeScale, 0);
}

TEST_F(Leave, TheMainMenuLoadsAfterOneSecondOfRealTimeAndTheDeathsStartAgain) {
    manager->muertes = 3;
    manager->selectedButton = false;
    openMenu();
    platform::Entity* heroEntity = &hero->entity();
    menu->VolverMenu(4);
    EXPECT_EQ(manager->muertes, 0);
    EXPECT_EQ(manager->menuLoader, 4);
    EXPECT_TRUE(manager->animVolver);
    EXPECT_TRUE(manager->selectedButton);
    EXPECT_FALSE(heroEntity->activeSelf());
    EXPECT_EQ(world->time().timeScale, 0);
    EXPECT_FALSE(menu->pausado);
    EXPECT_NEAR(secondsUntilALoad(3), gameMenuManagement::kMenuWait, kFrame + 1e-9);
    EXPECT_EQ(world->activeScene().buildIndex, gameMenuManagement::kMainMenuScene);
}

TEST_F(Leave, TheRestartOfTheResultScreenDropsTheSkinNewsOfTheRun) {
    manager->revisaSkinSandias = true;
    manager->revisaSkinMedallas = true;
    manager->revisaSkinTiempo = true;
    manager->revisaSkinTotems = true;
    menu->reinicioRetraso();
    EXPECT_NEAR(secondsUntilALoad(3), gameMenuManagement::kRestartWait, kFrame + 1e-9);
    EXPECT_FALSE(manager->revisaSkinSandias);
    EXPECT_FALSE(manager->revisaSkinMedallas);
    EXPECT_FALSE(manager->revisaSkinTiempo);
    EXPECT_FALSE(manager->revisaSkinTotems);
}

TEST_F(Leave, AnyLoadMenuButtonLoadsTheMainMenuOnTheRealClock) {
    world->time().timeScale = 0;
    menu->cargarMenu();
    EXPECT_NEAR(secondsUntilALoad(3), gameMenuManagement::kMenuWait, kFrame + 1e-9);
    EXPECT_EQ(world->activeScene().buildIndex, gameMenuManagement::kMainMenuScene);
}

TEST_F(Leave, OperationsOfThePauseMenuDoNothingWhileItIsShut) {
    manager->muertes = 2;
    untilArmed();
    menu->VolverJuego();
    menu->restartTheLevel();
    menu->VolverMenu(3);
    menu->LoadAMenuInGame(1);
    menu->SoundGameButton();
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_EQ(manager->muertes, 2);
    EXPECT_EQ(manager->menuLoader, 0);
    EXPECT_FALSE(menu->gameMenu.at(1)->activeSelf());
    EXPECT_GT(secondsUntilALoad(2.5), 2.4) << "a scene was loaded";
    EXPECT_EQ(menu->recargaMenu, gameMenuManagement::kArmed);
}

// The level being left tells the main menu which world page to show: by its watermelon's
// level, else its totem, else build index 11 counts as world page 2.
TEST_F(Leave, TheMainMenuIsToldTheWorldPageOfTheLevelLeft) {
    struct Row {
        const char* what;
        int numNivel;  // -100: no watermelon
        int numTotem;  // -100: no totem
        int buildIndex;
        int dondeAndo;  // 77: unchanged
    };
    constexpr int kNone = -100;
    constexpr int kUnchanged = 77;
    const Row rows[] = {
        {"level 0", 0, kNone, 4, 2},
        {"level 4", 4, kNone, 4, 2},
        {"level 5", 5, kNone, 4, 3},
        {"level 9", 9, kNone, 4, 3},
        {"level 10", 10, kNone, 4, 4},
        {"level 14", 14, kNone, 4, 4},
        {"level 15", 15, kNone, 4, 5},
        {"level 19", 19, kNone, 4, 5},
        {"level 20", 20, kNone, 4, 6},
        {"level 24", 24, kNone, 4, 6},
        {"level -1", -1, kNone, 4, kUnchanged},
        {"level 25", 25, kNone, 4, kUnchanged},
        {"the watermelon wins over the totem", 12, 0, 4, 4},
        {"totem 0", kNone, 0, 4, 2},
        {"totem 2", kNone, 2, 4, 4},
        {"totem 4", kNone, 4, 4, 6},
        {"totem 5", kNone, 5, 4, kUnchanged},
        {"totem -1", kNone, -1, 4, kUnchanged},
        {"scene 11", kNone, kNone, 11, 2},
        {"scene 12", kNone, kNone, 12, kUnchanged},
    };
    std::ifstream file(std::string(QUIMBY_SOURCE_DIR) + "/content/scenes/flow_test.json");
    const nlohmann::json level = nlohmann::json::parse(file);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        world->loadSceneDocument(level, {"flow_test", row.buildIndex, ""});
        refresh();
        ASSERT_NE(menu, nullptr);
        menu->watermelon = {};
        menu->totemLog = {};
        if (row.numNivel != kNone) {
            auto* goal = world->createEntity("Goal")->addComponent<quimby::Watermelon>();
            goal->numNivel = row.numNivel;
            menu->watermelon = goal;
        }
        if (row.numTotem != kNone) {
            auto* totem = world->createEntity("Totem")->addComponent<quimby::totemLogic>();
            totem->numTotem = row.numTotem;
            menu->totemLog = totem;
        }
        manager->dondeAndo = kUnchanged;
        menu->pausado = true;
        menu->VolverMenu(1);
        EXPECT_EQ(manager->dondeAndo, row.dondeAndo);
    }
}

}  // namespace
}  // namespace flowtest
