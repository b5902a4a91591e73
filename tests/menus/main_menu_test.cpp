// The main menu as shipped (scenes/menu.json at build index 1): the return from a level, Back on
// every page, the language arrows, the play button, skins and achievements, the ending's button
// and the gamepad coming and going. The game manager is the flow fixture's kept instance, so
// the test sets its device flag itself.
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "flow_fixture.h"
#include "menus/mainMenuAnimation.h"
#include "menus/menuManager.h"
#include "menus/optionsLogic.h"
#include "platform/animation/animation_set.h"
#include "platform/animation/animator.h"
#include "platform/core/content.h"
#include "platform/core/log.h"
#include "platform/services/games_service.h"
#include "platform/services/games_service_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "shipped_content.h"

namespace flowtest {
namespace {

using quimby::menuManager;
namespace names = quimby::mainMenuAnimation;

class MainMenu : public FlowTest {
  protected:
    // Belongs to the loaded scene, so it must be looked up again after each load.
    menuManager* mm = nullptr;

    // Manager fields that the menu reads at its start, such as the page to return to, must be set
    // before this call. The load count is cleared so that a test sees only the loads its own
    // actions cause.
    void loadMenu() {
        world->loadSceneNow(menuManager::kMenuScene);
        loads = 0;
        mm = world->findFirst<menuManager>();
        ASSERT_NE(mm, nullptr);
        frames();
    }
    // Also finds entities that are not showing, which the checks on hidden pages and buttons need.
    platform::Entity* byName(const std::string& name) const {
        return world->findByName(name, true);
    }
    platform::Entity* selected() const {
        auto* es = platform::EventSystem::current(*world);
        return es ? es->selected() : nullptr;
    }
    std::string selectedName() const { return selected() ? selected()->name() : "(none)"; }
    // The pages showing, by index.
    std::vector<int> shownPages() const {
        std::vector<int> shown;
        // Empty slots are skipped without shifting the others, so the numbers returned are the
        // page numbers that dondeEstoy uses.
        for (std::size_t i = 0; i < mm->menu.size(); ++i)
            if (mm->menu[i] && mm->menu[i]->activeInHierarchy())
                shown.push_back(static_cast<int>(i));
        return shown;
    }
    platform::Animator* rig() const {
        return byName(names::rig::kEntity)->getComponent<platform::Animator>();
    }
    platform::GamesService* service() const { return platform::gamesService(*world); }
    // Counts the log lines that match a full and accepted report exactly. The log holds earlier
    // reports too, so a test clears it before the action it wants to count.
    int reports(const char* setting) const {
        const std::string line =
            "Games service: report " + service()->achievementId(setting) + " 100% -> True";
        int n = 0;
        for (const std::string& l : platform::loggedLines()) n += l == line ? 1 : 0;
        return n;
    }
};

TEST_F(MainMenu, AReturnFromWorldThreeOpensItsListAndBackGoesToItsWorld) {
    // World 3 has its list on page 4, one above the world's number. Back must then lead to page 1
    // with the slider on world 3, not on the first world.
    manager->menuLoader = 3;
    manager->dondeAndo = 4;
    manager->animVolver = true;
    loadMenu();
    EXPECT_EQ(shownPages(), std::vector<int>{4});
    EXPECT_EQ(mm->dondeEstoy, 4);
    // Used up by this start, so a later load of the menu does not count as another return.
    EXPECT_FALSE(manager->animVolver);
    frames(60);
    EXPECT_TRUE(rig()->isInState("anim_Dream"));
    EXPECT_NEAR(byName(names::rig::kEntity)->position().x, 40.0f, 1e-3f);

    press("Escape");
    EXPECT_EQ(shownPages(), std::vector<int>{1});
    EXPECT_EQ(mm->dondeEstoy, 1);
    EXPECT_TRUE(mm->animatorSlider->isInState("world3"));
    // The slider's animator is in place at once, but numSlider catches up only with the next
    // frame.
    frames();
    EXPECT_EQ(mm->numSlider, 3);
}

TEST_F(MainMenu, BackFromEveryPage) {
    struct Case {
        int page;
        int numSlider;
        int pageAfter;
        const char* selectedAfter;  // with a gamepad
        const char* sliderAfter;    // nullptr: not checked
    };
    // From a list page the world comes from the page, so page 4 gives world 3 although numSlider
    // is 1. From the world page and the skins it comes from numSlider, where 0 counts as world 1.
    const Case cases[] = {
        {0, 1, 0, "(none)", nullptr},    {1, 2, 0, "Mundos", "world2"},
        {7, 1, 0, "Opciones", nullptr},  {9, 1, 0, "ComoJugar", nullptr},
        {10, 1, 0, "Observar", nullptr}, {2, 1, 1, "Mundo1", "world1"},
        {4, 1, 1, "Mundo3", "world3"},   {6, 1, 1, "Mundo5", "world5"},
        {8, 0, 1, "Skins", "world1"},    {8, 3, 1, "Skins", "world3"},
        {8, 6, 1, "Skins", "world4"},  // world 6 keeps the slider where it was
        {11, 1, 1, "Mundo6", "world6"},
    };
    manager->gamepadConnected = true;
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + ", slider " + std::to_string(c.numSlider));
        loadMenu();
        mm->LoadAMenu(c.page);
        // Puts the slider on a world that only the last skins row expects, so the other rows prove
        // a real move and that one proves that nothing moved.
        mm->whichWorld("world4");
        // Set after whichWorld and with no frame run before Back, so the value of the row is the
        // one that CancelaUI reads.
        mm->numSlider = c.numSlider;
        // Whatever is selected afterwards was chosen by Back itself. On the title page Back
        // chooses nothing, hence "(none)" in the first row.
        platform::EventSystem::current(*world)->clearSelection();
        mm->CancelaUI();
        EXPECT_EQ(mm->dondeEstoy, c.pageAfter);
        EXPECT_EQ(shownPages(), std::vector<int>{c.pageAfter});
        EXPECT_EQ(selectedName(), c.selectedAfter);
        if (c.sliderAfter) {
            EXPECT_TRUE(mm->animatorSlider->isInState(c.sliderAfter));
        }
    }
}

TEST_F(MainMenu, BackFromTheSkinsOrWorldSixMarksTheSelectionByInputOnly) {
    // Without a gamepad nothing is selected, but Back by the input still goes through the
    // selection (which tells the selection sound to keep quiet once).
    for (int page : {8, 11}) {
        for (bool byInput : {false, true}) {
            SCOPED_TRACE(std::to_string(page) + (byInput ? " input" : " button"));
            loadMenu();
            mm->LoadAMenu(page);
            // Cleared after the page is open, so that only the way back can set it.
            manager->selectedButton = false;
            if (byInput)
                press("Escape");
            else
                mm->CancelaUI();
            EXPECT_EQ(mm->dondeEstoy, 1);
            EXPECT_EQ(manager->selectedButton, byInput);
            EXPECT_EQ(selected(), nullptr);
        }
    }
}

TEST_F(MainMenu, TheObservingViewTurnsBack) {
    loadMenu();
    mm->LoadAMenu(menuManager::kObservePage);
    mm->animAObservar();
    // One and a half seconds, enough for the camera to finish its turn before its state is read.
    frames(90);
    EXPECT_TRUE(mm->camera3d->isInState(names::camera::kObserveState));
    mm->CancelaUI();
    frames(90);
    EXPECT_TRUE(mm->camera3d->isInState(names::camera::kIdleState));
    EXPECT_EQ(mm->dondeEstoy, 0);
}

TEST_F(MainMenu, SwipesAndTapsOnTheWorldCards) {
    struct Case {
        const char* what;
        float pressX, releaseX;  // 0..1 of the screen's width, at mid height
        int sliderAfter;         // the world in the middle afterwards
        int pageAfter;
    };
    // The slider starts on world 1, so a swipe to the right wraps round to world 6. A tap is a
    // touch that is pressed and released at the same place.
    const Case cases[] = {
        {"swipe to the left: the next world", 0.7f, 0.4f, 2, 1},
        {"swipe to the right: the world before", 0.4f, 0.7f, 6, 1},
        {"tap on the middle card: its world opens", 0.5f, 0.5f, 1, 2},
        {"tap on the card to the right: it comes to the middle", 0.92f, 0.92f, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadMenu();
        mm->LoadAMenu(menuManager::kWorldPage);
        frames();
        input->scriptedTouch(0, c.pressX, 0.5f, true);
        frames(2);
        // The finger passes through the halfway point, for example 0.7, 0.55 and 0.4, so the menu
        // sees a movement and not a jump.
        input->scriptedTouch(0, (c.pressX + c.releaseX) / 2, 0.5f, true);
        frames(2);
        input->scriptedTouch(0, c.releaseX, 0.5f, true);
        frames(2);
        input->scriptedTouch(0, c.releaseX, 0.5f, false);
        // Half a second for the cards to slide or the page to open.
        frames(30);
        EXPECT_EQ(mm->dondeEstoy, c.pageAfter);
        // Worlds count from 1 and the array of state names from 0.
        EXPECT_TRUE(mm->animatorSlider->isInState(names::slider::kWorlds[c.sliderAfter - 1]));
    }
}

TEST_F(MainMenu, TheLanguageArrowsCycleThroughTheFirstSix) {
    struct Case {
        int from;
        bool up;
        int to;
    };
    loadMenu();
    // The languages run from 0 to 5 and wrap at both ends: up from 5 gives 0, and down from 0
    // gives 5. The other two rows are plain steps in the middle.
    for (Case c : {Case{5, true, 0}, Case{0, false, 5}, Case{2, true, 3}, Case{3, false, 2}}) {
        manager->idioma = c.from;
        if (c.up)
            mm->masIdioma();
        else
            mm->menosIdioma();
        EXPECT_EQ(manager->idioma, c.to) << c.from << (c.up ? " up" : " down");
    }
}

TEST_F(MainMenu, BackFromTheOptionsPutsBackWhatTheyShowedOnOpening) {
    loadMenu();
    manager->idioma = 1;
    manager->music = 0.8f;
    mm->queIdiomaVa();
    mm->LoadAMenu(menuManager::kOptionsPage);
    // Takes the language from 1 to 2 straight away, without Apply, so Back has something to undo.
    mm->masIdioma();
    // The music slider previews a volume; only Apply would keep it.
    world->findFirst<quimby::optionsLogic>()->sliderMusica->setValue(0.2f);
    frames();
    // Only the playing volume follows the slider. The manager keeps 0.8, and Back restores the
    // volume to that.
    EXPECT_FLOAT_EQ(music->volume, 0.2f);
    mm->CancelaUI();
    EXPECT_EQ(manager->idioma, 1);
    EXPECT_FLOAT_EQ(manager->music, 0.8f);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
    EXPECT_EQ(mm->idiomaProvisional, 1);
}

TEST_F(MainMenu, PlayShowsTheIntroUntilTheFirstLevelIsDone) {
    struct Case {
        const char* name;
        bool firstLevelDone;
        bool activaIntro;
        bool intro;  // the intro plays; otherwise world 1's list opens
    };
    // The last two rows open the list for different reasons: in one the first level is done, in
    // the other the offer of the intro has been used up.
    for (Case c : {Case{"fresh", false, true, true}, Case{"level 0 done", true, true, false},
                   Case{"the intro already offered", false, false, false}}) {
        SCOPED_TRACE(c.name);
        manager->watermelon[0] = c.firstLevelDone;
        manager->activaIntro = c.activaIntro;
        manager->gamepadConnected = true;
        loadMenu();
        const double asked = realTime();
        mm->pasaAIntro();
        if (c.intro) {
            // The offer is spent at the press, before the scene changes half a second later.
            EXPECT_FALSE(manager->activaIntro);
            untilReal(asked + 0.55);
            EXPECT_EQ(world->activeScene().name, "animacionIntro");
            continue;
        }
        EXPECT_EQ(shownPages(), std::vector<int>{2});
        EXPECT_EQ(selectedName(), "Nivel_1");
        EXPECT_EQ(manager->activaIntro, c.activaIntro);
        // Waits as long as the intro would have taken to load, which shows that no scene change
        // was left pending behind the list.
        untilReal(asked + 0.55);
        EXPECT_EQ(world->activeScene().name, "menu");
    }
}

TEST_F(MainMenu, SkinsAndFullCompletionReportTheirAchievements) {
    service()->activate(true);
    service()->authenticate([](platform::SignInStatus) {});
    // Gives the sign-in time to finish before the menu starts.
    frames(2);
    loadMenu();
    frames(2);
    struct Case {
        int skin;
        int outfitReports;
    };
    for (Case c : {Case{0, 0}, Case{5, 1}}) {
        // Each pass counts its own reports only. Skin 0 must bring none, and skin 5 exactly one.
        platform::clearLog();
        mm->changeCharacter(c.skin);
        frames(3);
        EXPECT_EQ(manager->characterNumber, c.skin);
        EXPECT_EQ(reports("achNewOutfit"), c.outfitReports) << c.skin;
        EXPECT_TRUE(std::filesystem::exists(data.path() / "player.save"));
    }

    // Everything held: reported as the menu starts, when signed in.
    for (bool signedIn : {false, true}) {
        // All five collections are filled to the lengths the fixture gave them: 25 watermelons,
        // medals and gems, 5 totems and 3 of the last kind.
        manager->watermelon.assign(25, true);
        manager->medals.assign(25, true);
        manager->gems.assign(25, "max");
        manager->totems.assign(5, true);
        manager->cosasRaras.assign(3, true);
        // Set by hand because the manager's own updates do not run here. The service has been
        // signed in since the start of the test, so in the first pass this flag alone holds the
        // report back.
        manager->estoyConectado = signedIn;
        platform::clearLog();
        loadMenu();
        frames(3);
        EXPECT_EQ(reports("achFullCompletion"), signedIn ? 1 : 0) << signedIn;
    }
}

TEST_F(MainMenu, TheEndingShowsOnlyWithEveryWatermelon) {
    for (int held : {24, 25}) {
        manager->watermelon.assign(25, false);
        // With 24 held only the last one is missing, the closest case in which the ending must
        // stay hidden.
        for (int i = 0; i < held; ++i) manager->watermelon[static_cast<std::size_t>(i)] = true;
        loadMenu();
        EXPECT_EQ(mm->outro->activeSelf(), held == 25) << held;
    }
}

TEST_F(MainMenu, AGamepadGoingClearsTheSelectionAndOneComingRestartsTheMenu) {
    manager->gamepadConnected = true;
    manager->recienAbierto = false;  // back from a level: the menu was shown before
    // A return to the list of world 1, which is page 2, with the third level's button to be
    // selected.
    manager->menuLoader = 1;
    manager->botonVuelvo = 3;
    manager->dondeAndo = 2;
    loadMenu();
    EXPECT_TRUE(mm->mandoConectado);
    EXPECT_EQ(selectedName(), "Nivel_3");  // the level just played

    manager->gamepadConnected = false;
    frames();
    EXPECT_FALSE(mm->mandoConectado);
    EXPECT_EQ(selected(), nullptr);
    // Losing the gamepad only clears the selection, and the menu stays loaded. Only the return of
    // a gamepad, below, loads it again.
    EXPECT_EQ(loads, 0);

    manager->gamepadConnected = true;
    frames();
    EXPECT_EQ(loads, 1);
    // The earlier menuManager went with the scene that was replaced, so the pointer must be
    // renewed before it is used.
    mm = world->findFirst<menuManager>();
    frames();
    EXPECT_EQ(world->activeScene().buildIndex, menuManager::kMenuScene);
    // The return values set above are wiped by the restart. Otherwise the new menu would open the
    // list of world 1 again instead of the title page.
    EXPECT_EQ(manager->menuLoader, 0);
    EXPECT_EQ(manager->dondeAndo, 0);
    EXPECT_EQ(manager->botonVuelvo, 0);
    EXPECT_FALSE(manager->reiniciaMando);
    EXPECT_EQ(shownPages(), std::vector<int>{0});
    EXPECT_EQ(selectedName(), "Jugar");
}

TEST_F(MainMenu, ALevelStartsHalfASecondLaterWhenTheGameHasIt) {
    struct Case {
        const char* scene;
        const char* sceneAfter;
    };
    // The second scene is not in the game: the menu stays and the log says why.
    for (Case c : {Case{"demo_menu", "demo_menu"}, Case{"nivel_99", "menu"}}) {
        SCOPED_TRACE(c.scene);
        loadMenu();
        platform::clearLog();
        const double asked = realTime();
        mm->EmpezarNivel(c.scene);
        // 0.45 s and 0.55 s enclose the half second, so a load that comes too early fails as
        // surely as one that comes too late.
        untilReal(asked + 0.45);
        EXPECT_EQ(world->activeScene().name, "menu");
        untilReal(asked + 0.55);
        EXPECT_EQ(world->activeScene().name, c.sceneAfter);
        EXPECT_EQ(platform::logContains("no scene 'nivel_99'"), std::string(c.scene) == "nivel_99");
    }
}

TEST_F(MainMenu, TheFirstCallOfTheFullButtonSoundIsSilent) {
    loadMenu();
    mm->SoundButtonFull();
    // The first call only raises this to 1; the sound starts with the second.
    EXPECT_EQ(mm->suenoLuego, 1);
    EXPECT_FALSE(mm->sonidoMenu->isPlaying());
    mm->SoundButtonFull();
    EXPECT_TRUE(mm->sonidoMenu->isPlaying());
}

// An animator ignores a name its set does not declare, so the shipped controllers are read.
TEST_F(MainMenu, TheShippedAnimatorsDeclareWhatTheMenuPlays) {
    loadMenu();
    struct Uses {
        platform::Animator* animator;
        std::vector<const char*> triggers;
        std::vector<const char*> states;
    };
    // Copied from the whole arrays of names, so a state added there is checked here without
    // touching this test.
    std::vector<const char*> rigStates(std::begin(names::rig::kStates),
                                       std::end(names::rig::kStates));
    std::vector<const char*> rigTriggers(std::begin(names::rig::kTriggers),
                                         std::end(names::rig::kTriggers));
    std::vector<const char*> worlds(std::begin(names::slider::kWorlds),
                                    std::end(names::slider::kWorlds));
    // Pairs each animator with the names the menu uses on it. The transition has no states listed,
    // so only its triggers are checked.
    const Uses uses[] = {
        {mm->animatorSlider.get(), {names::slider::kRight, names::slider::kLeft}, worlds},
        {rig(), rigTriggers, rigStates},
        {mm->camera3d.get(),
         {names::camera::kBack, names::camera::kRight, names::camera::kLeft, names::camera::kForest,
          names::camera::kObserve},
         {names::camera::kIdleState, names::camera::kObserveState}},
        {mm->animTrans.get(), {names::transition::kBack, names::transition::kCover}, {}},
    };
    for (const Uses& u : uses) {
        ASSERT_NE(u.animator, nullptr);
        const platform::AnimatorController* controller = u.animator->machine().controller().get();
        ASSERT_NE(controller, nullptr) << u.animator->entity().name();
        // A name that the controller lacks gives a negative index. The failure message names the
        // animator and the missing trigger, since the menu itself would show no error.
        for (const char* t : u.triggers)
            EXPECT_GE(controller->findParameter(t), 0) << u.animator->entity().name() << " " << t;
        for (const char* s : u.states)
            EXPECT_GE(controller->findState(s), 0) << u.animator->entity().name() << " " << s;
    }
}

}  // namespace
}  // namespace flowtest
