// The totem of a totem level: what its touch records and the world page it returns to.
#include "goal_fixture.h"

#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

namespace goaltest {
namespace {

TEST_F(GoalTest, TheTotemLevelRecordsItsTotem) {
    world->time().timeScale = 0;  // a restart leaves it there
    manager->muertes = 4;
    quimby::totemLogic* totem = loadTotemLevel(2, 13);
    ASSERT_NE(totem, nullptr);
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_EQ(manager->botonVuelvo, 14);

    touchGoal();
    EXPECT_TRUE(totem->cogido);
    EXPECT_EQ(manager->totems, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(manager->currentTotems, 1);
    EXPECT_EQ(manager->dondeAndo, 4);  // totem 2 is world 3's
    EXPECT_EQ(manager->muertes, 0);
    EXPECT_EQ(manager->menuLoader, 4);
    EXPECT_TRUE(manager->animVolver);
    EXPECT_TRUE(manager->selectedButton);
    EXPECT_FALSE(entity("Luz")->activeSelf());
    EXPECT_EQ(entity("Brillos"), nullptr);
    EXPECT_EQ(pocketProbe->switchedOff, 1);
    EXPECT_FALSE(totem->spriteTotem->enabled());
    // The totem asks for no skin check, and it is no level goal.
    EXPECT_FALSE(manager->revisaSkinSandias || manager->revisaSkinMedallas ||
                 manager->revisaSkinTiempo || manager->revisaSkinTotems);
    EXPECT_EQ(manager->currentWatermelons, 0);

    // The result screen stops the game clock; with it running the totem goes after a second.
    world->time().timeScale = 1;
    frames(40);
    EXPECT_NE(entity("Totem"), nullptr);
    frames(15);
    EXPECT_EQ(entity("Totem"), nullptr);
}

TEST_F(GoalTest, TheTotemIsTakenOnce) {
    loadTotemLevel(0, 0);
    touchGoal();
    ASSERT_TRUE(manager->totems[0]);
    manager->totems[0] = false;
    manager->dondeAndo = 0;
    heroTo(0);
    touchGoal();
    EXPECT_FALSE(manager->totems[0]);
    EXPECT_EQ(manager->dondeAndo, 0);
}

TEST_F(GoalTest, TheTotemsWorldPage) {
    struct Case {
        int numTotem;
        int dondeAndo;  // 99: left as it was
    };
    for (Case c : {Case{0, 2}, Case{1, 3}, Case{3, 5}, Case{4, 6}, Case{5, 99}, Case{-1, 99}}) {
        SCOPED_TRACE(c.numTotem);
        platform::clearLog();
        manager->dondeAndo = 99;
        manager->totems.assign(5, false);
        loadTotemLevel(c.numTotem, 0);
        touchGoal();
        EXPECT_EQ(manager->dondeAndo, c.dondeAndo);
        const bool known = c.dondeAndo != 99;
        EXPECT_EQ(manager->currentTotems, known ? 1 : 0);
        EXPECT_EQ(platform::logContains("has no slot"), !known);
    }
}

TEST_F(GoalTest, TheTotemFindsTheManagerAgainAtItsTouch) {
    quimby::totemLogic* totem = loadTotemLevel(1, 6);
    totem->gameManagement.reset();
    totem->gameMenu.reset();
    touchGoal();
    EXPECT_TRUE(manager->totems[1]);
    EXPECT_NE(totem->gameMenu.get(), nullptr);
}

TEST_F(GoalTest, TheTotemsOwnReturnLoadsTheMainMenu) {
    quimby::totemLogic* totem = loadTotemLevel(1, 6);
    totem->CargarSiguienteEscena();
    frames(1);
    EXPECT_EQ(world->activeScene().buildIndex, 1);
}

}  // namespace
}  // namespace goaltest
