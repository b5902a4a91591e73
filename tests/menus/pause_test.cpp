// Pausing and resuming the flow test ground: by the Start and Return inputs, by the on-screen
// pause button and by the Resume button; the re-arm timer, the held Start, the music under
// the menu, the gamepad and the locks of the boss and the result screen.
#include <vector>

#include "flow_fixture.h"
#include "platform/animation/animator.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_rect.h"
#include "progression/Watermelon.h"

namespace flowtest {
namespace {

using quimby::gameMenuManagement;

class Pause : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        loadLevel();
    }
    platform::Entity* page(std::size_t i) const { return menu->gameMenu.at(i).get(); }
    platform::Entity* selected() const {
        return menu->eventSystem ? menu->eventSystem->selected() : nullptr;
    }
    bool actionEnabled(const std::string& name) const { return input->action(name).enabled(); }
    // Opens the menu with Escape and lets it go again.
    void openByEscape() {
        untilArmed();
        press("Escape");
        ASSERT_TRUE(menu->pausado);
    }
};

TEST_F(Pause, StartOpensTheMenuOnlyOnceTheReArmTimeHasPassed) {
    struct Row {
        const char* what;
        bool afterResume;  // counted from a resume, else from the level's creation
        double pressAt;    // seconds after that
        bool opens;
    };
    const Row rows[] = {
        {"0.75 s into the level", false, 0.75, false},
        {"0.85 s into the level", false, 0.85, true},
        {"0.45 s after a resume", true, 0.45, false},
        {"0.55 s after a resume", true, 0.55, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        loadLevel();
        double from = realTime();
        if (row.afterResume) {
            openByEscape();
            press("Escape");  // the release armed the close; this press closes
            ASSERT_FALSE(menu->pausado);
            from = realTime() - kFrame;  // the resume came in the press's frame
        }
        untilReal(from + row.pressAt);
        press("Escape");
        EXPECT_EQ(menu->pausado, row.opens);
    }
}

// At 30 frames a second the timer's sum after a resume lands exactly on the re-arm point; it
// must go on from there, or the menu could never open again.
TEST_F(Pause, AtThirtyFramesASecondTheMenuOpensAgainAfterAResume) {
    const double step = 1.0 / 30.0;
    frames(30, step);
    key("Escape", true);
    frames(1, step);
    key("Escape", false);
    frames(1, step);
    ASSERT_TRUE(menu->pausado);
    key("Escape", true);
    frames(1, step);
    key("Escape", false);
    ASSERT_FALSE(menu->pausado);
    frames(30, step);
    EXPECT_EQ(menu->recargaMenu, gameMenuManagement::kArmed);
    key("Escape", true);
    frames(1, step);
    EXPECT_TRUE(menu->pausado);
}

TEST_F(Pause, PausingStopsTheClockAndTheHerosControlsAndResumingGivesThemBack) {
    openByEscape();
    EXPECT_EQ(world->time().timeScale, 0);
    for (const char* action : {"Moverse", "Vuela", "Impulsito"}) {
        SCOPED_TRACE(action);
        EXPECT_FALSE(actionEnabled(action));
    }
    EXPECT_TRUE(page(0)->activeSelf());
    EXPECT_FALSE(page(1)->activeSelf());
    EXPECT_EQ(selected(), menu->resume.get());

    press("Escape");
    EXPECT_FALSE(menu->pausado);
    EXPECT_EQ(world->time().timeScale, 1);
    for (const char* action : {"Moverse", "Vuela", "Impulsito"}) {
        SCOPED_TRACE(action);
        EXPECT_TRUE(actionEnabled(action));
    }
    EXPECT_EQ(selected(), nullptr);
    // The pages stay while the menu slides out, half a second.
    EXPECT_TRUE(page(0)->activeSelf());
    frames(30);
    EXPECT_FALSE(page(0)->activeSelf());
}

TEST_F(Pause, HoldingStartKeepsTheMenuOpenUntilItIsLetGoAndPressedAgain) {
    untilArmed();
    key("Escape", true);
    frames();
    ASSERT_TRUE(menu->pausado);
    frames(90);  // held on past the opening animation
    EXPECT_TRUE(menu->pausado);
    key("Escape", false);
    frames();
    EXPECT_TRUE(menu->pausado);
    EXPECT_TRUE(menu->vuelveAStart);
    key("Escape", true);
    frames();
    EXPECT_FALSE(menu->pausado);
}

// P is Start alone and Backspace is Return alone: with Start still held, Return closes the menu
// only once the opening animation has called vuelveStart.
TEST_F(Pause, ReturnClosesTheMenuWhileStartIsHeldOnlyAfterVuelveStart) {
    untilArmed();
    key("P", true);
    frames();
    ASSERT_TRUE(menu->pausado);
    frames(3);
    press("Backspace");
    EXPECT_TRUE(menu->pausado) << "closed before the menu was in";
    frames(20);
    EXPECT_TRUE(menu->vuelveAStart);
    press("Backspace");
    EXPECT_FALSE(menu->pausado);
}

// A Start press that lands in the frame in which the timer re-arms, half a second after a
// resume, opens the menu in the same frame in which the pages of the last close were due to go.
TEST_F(Pause, AMenuOpenedAsTheLastCloseFallsDueKeepsItsPage) {
    openByEscape();
    press("Escape");
    ASSERT_FALSE(menu->pausado);
    for (int i = 0; i < 60 && !menu->pausado; ++i) {
        const float next = menu->recargaMenu + static_cast<float>(kFrame);
        if (next > gameMenuManagement::kRearmAfter) key("Escape", true);
        frames();
    }
    ASSERT_TRUE(menu->pausado);
    key("Escape", false);
    frames(60);
    EXPECT_TRUE(page(0)->activeSelf());
}

TEST_F(Pause, TheMusicGoesDownUnderTheMenuAndBackToItsLevelAtTheStart) {
    struct Row {
        const char* what;
        float atCreation;
        float changedWhilePaused;  // negative: left alone
        float paused;
        float resumed;
    };
    const Row rows[] = {
        {"full music", 1.0f, -1, 0.1f, 1.0f},
        {"muted music stays muted", 0.0f, -1, 0.0f, 0.0f},
        {"a change made in the pause is undone", 0.6f, 0.3f, 0.1f, 0.6f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        manager->music = row.atCreation;
        music->volume = row.atCreation;
        loadLevel();
        openByEscape();
        EXPECT_FLOAT_EQ(manager->music, row.paused);
        EXPECT_FLOAT_EQ(music->volume, row.paused);
        if (row.changedWhilePaused >= 0) {
            manager->music = row.changedWhilePaused;
            music->volume = row.changedWhilePaused;
        }
        press("Escape");
        ASSERT_FALSE(menu->pausado);
        EXPECT_FLOAT_EQ(manager->music, row.resumed);
        EXPECT_FLOAT_EQ(music->volume, row.resumed);
    }
}

TEST_F(Pause, AGamepadHidesThePauseButtonWithinAFrameAndLosingItShowsItAgain) {
    frames();
    ASSERT_TRUE(menu->pausa->activeSelf());
    manager->gamepadConnected = true;
    frames();
    EXPECT_FALSE(menu->pausa->activeSelf());
    manager->gamepadConnected = false;
    frames();
    EXPECT_TRUE(menu->pausa->activeSelf());
}

TEST_F(Pause, TheBossLockAndTheResultScreenKeepTheMenuShutAndOpen) {
    struct Row {
        const char* what;
        bool boss;
        bool results;
    };
    const Row rows[] = {{"boss sequence", true, false}, {"result screen", false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        loadLevel();
        untilArmed();
        menu->bloqueoBOSS = row.boss;
        menu->results = row.results;
        press("Escape");
        menu->pausarJuego();
        EXPECT_FALSE(menu->pausado) << "opened";

        // Open before the lock came: neither closes it.
        menu->bloqueoBOSS = false;
        menu->results = false;
        openByEscape();
        menu->vuelveStart();
        menu->bloqueoBOSS = row.boss;
        menu->results = row.results;
        press("Escape");
        menu->pausarJuego();
        EXPECT_TRUE(menu->pausado) << "closed";
    }
}

TEST_F(Pause, TheMenuCannotOpenWhileTheHeroIsDead) {
    untilArmed();
    hero->EstaVivo = false;
    press("Escape");
    menu->pausarJuego();
    EXPECT_FALSE(menu->pausado);
}

TEST_F(Pause, TheOnScreenButtonPausesAndClosesOnlyOnceTheMenuIsIn) {
    untilArmed();
    // The pause button, under the death counter at the top right (60 and 140 pixels in).
    input->scriptedTouch(0, 1220.0f / 1280, 140.0f / 720, true);
    frames();
    input->scriptedTouch(0, 1220.0f / 1280, 140.0f / 720, false);
    frames();
    ASSERT_TRUE(menu->pausado);
    EXPECT_EQ(selected(), nullptr) << "no gamepad: nothing is selected";
    EXPECT_FALSE(menu->pausa->activeSelf());
    EXPECT_FALSE(hero->pocketCanvas->activeSelf());

    menu->pausarJuego();
    EXPECT_TRUE(menu->pausado) << "closed before the menu was in";
    menu->vuelveStart();
    menu->pausarJuego();
    EXPECT_FALSE(menu->pausado);
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_TRUE(menu->pausa->activeSelf());
    EXPECT_TRUE(hero->pocketCanvas->activeSelf());
}

TEST_F(Pause, TheResumeButtonClosesTheMenuAtOnceAndHoldsBackTheDash) {
    untilArmed();
    menu->pausarJuego();
    ASSERT_TRUE(menu->pausado);
    menu->VolverJuego();
    EXPECT_FALSE(menu->pausado);
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_TRUE(hero->vuelvoPorBoton);
    EXPECT_EQ(menu->recargaMenu, 0);
    EXPECT_TRUE(menu->pausa->activeSelf());
}

// With a gamepad the menu is driven by the selection: Down moves to Restart, the next page
// selects its own default button.
TEST_F(Pause, TheSelectionMovesBetweenTheButtonsAndThePagesSelectTheirDefault) {
    openByEscape();
    press("Down");
    EXPECT_EQ(selected()->name(), "Reiniciar");
    press("Down");
    EXPECT_EQ(selected()->name(), "Salir");
    press("Return");
    EXPECT_FALSE(page(0)->activeSelf());
    EXPECT_TRUE(page(1)->activeSelf());
    EXPECT_EQ(selected()->name(), "SalirNo");
    press("Return");
    EXPECT_TRUE(page(0)->activeSelf());
    EXPECT_EQ(selected()->name(), "Reanudar");
    press("Return");
    EXPECT_FALSE(menu->pausado);
}

// A level finished before shows its times, and the pause button moves down below them.
TEST_F(Pause, TheTimesOfALevelFinishedBeforeShowAndThePauseButtonMakesRoom) {
    struct Row {
        const char* what;
        bool goal;
        bool finishedBefore;
        bool times;
        platform::Vec2 pausa;
    };
    const Row rows[] = {
        {"finished before", true, true, true, gameMenuManagement::kPausaConTiempos},
        {"not finished yet", true, false, false, gameMenuManagement::kPausaSinTiempos},
        {"no watermelon: the times stay as the content has them", false, false, false,
         gameMenuManagement::kPausaSinTiempos},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The goal is there before the menu's creation: kept from before the load.
        platform::Entity* goal = nullptr;
        if (row.goal) {
            goal = world->createEntity("Goal");
            goal->addComponent<quimby::Watermelon>()->numNivel = 7;
            world->keepAcrossLoads(goal);
        }
        manager->watermelon[7] = row.finishedBefore;
        loadLevel();
        EXPECT_EQ(menu->tiempos->activeSelf(), row.times);
        const platform::Vec2 at = menu->pausa->getComponent<platform::UiRect>()->anchoredPosition;
        EXPECT_FLOAT_EQ(at.x, row.pausa.x);
        EXPECT_FLOAT_EQ(at.y, row.pausa.y);
        if (goal) world->destroy(goal);
        frames();
    }
}

TEST_F(Pause, TheDeathCoverClosesOverTheScreenWhenTheContentAsks) {
    openByEscape();
    ASSERT_NE(selected(), nullptr);
    menu->animacionCierra();
    ASSERT_NE(menu->animMuerte.get(), nullptr);
    EXPECT_EQ(&menu->animMuerte->entity(), world->findWithTag("transMuerte"));
    EXPECT_EQ(selected(), nullptr);
    menu->VolverJuego();  // the death cover runs on the game clock
    frames();
    EXPECT_TRUE(menu->animMuerte->isInState("entra"));
}

}  // namespace
}  // namespace flowtest
