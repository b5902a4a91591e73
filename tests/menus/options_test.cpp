// The options panel of the shipped main menu (optionsLogic on scenes/menu.json): volumes heard
// at once, the resolution list and its ends, full screen, Apply into the save file, and Back
// undoing whatever was not applied.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/saveManager.h"
#include "flow_fixture.h"
#include "menus/menuManager.h"
#include "menus/optionsLogic.h"
#include "menus/playerSettingsPanel.h"
#include "menus/settingsSystem.h"
#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace flowtest {
namespace {

using quimby::menuManager;
using quimby::optionsLogic;

// Shared ground for the tests of the options page. Each test sets what the manager holds, calls
// loadMenu, then drives the sliders, arrows and toggle or the panel's methods, and compares four
// places that can disagree: the widgets, the manager, the settings requested from the platform and
// the save file.
class Options : public FlowTest {
  protected:
    // Both pointers are null until loadMenu fills them. They belong to the scene loaded last, so a
    // test that changes the stored settings and loads again must read them afresh, as loadMenu
    // does.
    menuManager* mm = nullptr;
    optionsLogic* options = nullptr;

    void SetUp() override {
        // The base has to run first, since it provides the manager written to here. With 1280x720
        // stored, a test starts at position 1 of the resolution list, with room to step both ways,
        // unless it stores another size before loadMenu.
        FlowTest::SetUp();
        manager->width = 1280;
        manager->height = 720;
    }
    // Stored values must be in the manager before this call, because the menu reads them while
    // loading. The ASSERTs here leave only this helper: after a failed one the test itself goes
    // on, with pointers that may be null.
    void loadMenu() {
        world->loadSceneNow(menuManager::kMenuScene);
        mm = world->findFirst<menuManager>();
        options = world->findFirst<optionsLogic>();
        ASSERT_NE(mm, nullptr);
        ASSERT_NE(options, nullptr);
        frames();
        mm->queIdiomaVa();
        mm->LoadAMenu(menuManager::kOptionsPage);
        frames();
    }
    // Reads the label the player sees and not newResolution, because the two can differ: a stored
    // size that is not on the list is shown although no position stands for it.
    std::string shownResolution() const { return options->resolutionText->text; }
    float masterVolume() const { return world->system<platform::AudioSystem>()->masterVolume(); }
    const platform::Application& screen() const { return platform::application(); }
};

// The list runs 1920x1080, 1280x720, 854x480, 640x360 at positions 0 to 3, and a step past either
// end is dropped, neither wrapping round nor being counted. From 1920x1080, two steps back stay at
// 0, so one step forward already gives 1280x720; five steps forward from 1280x720 go 1, 2, 3, 3,
// 3, 3.
TEST_F(Options, TheArrowsStopAtTheEndsOfTheList) {
    struct Case {
        int width, height;       // stored
        std::vector<int> steps;  // +1 NextResolution, -1 BackResolution
        const char* shown;
        int position;
    };
    const std::vector<Case> cases = {
        {1920, 1080, {-1}, "1920x1080", 0},
        {1920, 1080, {-1, -1, 1}, "1280x720", 1},
        {640, 360, {1}, "640x360", 3},
        {1280, 720, {1, 1, 1, 1, 1}, "640x360", 3},
        {854, 480, {-1, -1, -1}, "1920x1080", 0},
        {0, 0, {}, "1920x1080", 0},  // nothing stored yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " then " + std::to_string(c.steps.size()) +
                     " steps");
        // Replaces the 1280x720 of SetUp before the load; each case loads the scene again, so no
        // position carries over from the case before.
        manager->width = c.width;
        manager->height = c.height;
        loadMenu();
        // The conditional is used as a statement, to call one method or the other; a step of 0
        // would count as BackResolution.
        for (int step : c.steps) step > 0 ? options->NextResolution() : options->BackResolution();
        EXPECT_EQ(shownResolution(), c.shown);
        EXPECT_EQ(options->newResolution, c.position);
    }
}

// A zero size means no choice has been made. Loading the menu does more than show a default: it
// writes 1920x1080 back into the manager and requests it from the platform.
TEST_F(Options, NothingStoredStartsTheScreenAtFullHd) {
    manager->width = 0;
    manager->height = 0;
    loadMenu();
    EXPECT_EQ(manager->width, 1920);
    EXPECT_EQ(manager->height, 1080);
    EXPECT_EQ(screen().requestedWidth, 1920);
    EXPECT_EQ(shownResolution(), "1920x1080");
}

// An unknown size is kept and requested as it is, with no search for the nearest entry. By width
// 800 would fall between 854 and 640, yet the next step goes from position 0 to 1 and gives
// 1280x720.
TEST_F(Options, AWidthOffTheListIsShownAndTheArrowsGoOnFromBefore) {
    manager->width = 800;
    manager->height = 600;
    loadMenu();
    EXPECT_EQ(shownResolution(), "800x600");
    EXPECT_EQ(screen().requestedWidth, 800);
    options->NextResolution();  // from position 0, held before
    EXPECT_EQ(shownResolution(), "1280x720");
}

TEST_F(Options, VolumesAreHeardAtOnceAndTheMutedImagesFollow) {
    loadMenu();
    EXPECT_FALSE(options->imagenMute->enabled());
    EXPECT_FALSE(options->imagenMuteMusica->enabled());
    // setValue also runs what the slider is wired to, so this stands for the player dragging it to
    // the end.
    options->sliderSonido->setValue(0);
    options->sliderMusica->setValue(0);
    frames();
    EXPECT_EQ(masterVolume(), 0.0f);
    EXPECT_EQ(music->volume, 0.0f);
    EXPECT_TRUE(options->imagenMute->enabled());
    EXPECT_TRUE(options->imagenMuteMusica->enabled());
    // Heard, not kept: the manager holds the stored volumes until Apply.
    EXPECT_FLOAT_EQ(manager->volumen, 1.0f);
    EXPECT_FLOAT_EQ(manager->music, 1.0f);
}

TEST_F(Options, BackUndoesEverythingNotApplied) {
    // A language other than the first, so that a Back that merely reset it to 0 would be caught.
    manager->idioma = 2;
    loadMenu();
    // The revision counter shows whether the screen was touched in between. Comparing sizes alone
    // would miss a change to 854x480 that Back then reversed.
    const int changesBefore = screen().resolutionRevision;
    options->sliderSonido->setValue(0);
    options->sliderMusica->setValue(0.3f);
    mm->masIdioma();
    options->NextResolution();
    options->toggle->setIsOn(true);
    frames();
    EXPECT_TRUE(options->fullscreen);
    // CancelaUI is the menu's Back: it returns to the title page and puts the stored values back
    // into the sound, the widgets and the language.
    mm->CancelaUI();
    frames();
    EXPECT_EQ(mm->dondeEstoy, menuManager::kTitlePage);
    EXPECT_FLOAT_EQ(masterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(options->sliderSonido->value, 1.0f);
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
    EXPECT_FLOAT_EQ(options->sliderMusica->value, 1.0f);
    EXPECT_FALSE(options->imagenMute->enabled());
    EXPECT_EQ(manager->idioma, 2);
    EXPECT_EQ(shownResolution(), "1280x720");
    // The position has to return along with the label. NextResolution had moved it to 2, and if it
    // stayed there the next arrow press would start from 854x480 while 1280x720 was shown.
    EXPECT_EQ(options->newResolution, 1);
    EXPECT_FALSE(options->fullscreen);
    EXPECT_FALSE(options->toggle->isOn);
    // The screen never changed.
    EXPECT_EQ(screen().resolutionRevision, changesBefore);
    EXPECT_EQ(screen().requestedWidth, 1280);
    EXPECT_FALSE(screen().requestedFullscreen);
}

TEST_F(Options, ApplyKeepsEverythingAndWritesTheSave) {
    loadMenu();
    options->sliderSonido->setValue(0.4f);
    options->sliderMusica->setValue(0.6f);
    mm->masIdioma();
    // From 1280x720 at position 1, one step back gives 1920x1080 at position 0.
    options->BackResolution();
    options->toggle->setIsOn(true);
    frames();
    // Aplicar carries the provisional choices to three places, checked in turn below: the manager,
    // the platform's requests and the save file.
    options->Aplicar();
    EXPECT_EQ(manager->width, 1920);
    EXPECT_EQ(manager->height, 1080);
    EXPECT_TRUE(manager->fullscreen);
    EXPECT_FLOAT_EQ(manager->volumen, 0.4f);
    EXPECT_FLOAT_EQ(manager->music, 0.6f);
    EXPECT_EQ(mm->idiomaProvisional, 1);
    EXPECT_EQ(screen().requestedWidth, 1920);
    EXPECT_EQ(screen().requestedHeight, 1080);
    EXPECT_TRUE(screen().requestedFullscreen);
    const std::optional<quimby::playerData> saved = quimby::saveManager::LoadPlayerData();
    // Stops the test if no save could be read, since the lines below dereference the optional.
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->width, 1920);
    EXPECT_EQ(saved->height, 1080);
    EXPECT_TRUE(saved->fullscreen);
    EXPECT_FLOAT_EQ(saved->volumen, 0.4f);
    EXPECT_FLOAT_EQ(saved->music, 0.6f);
    EXPECT_EQ(saved->idioma, 1);
    // Back after Apply has nothing left to undo.
    mm->CancelaUI();
    EXPECT_EQ(manager->idioma, 1);
    EXPECT_FLOAT_EQ(masterVolume(), 0.4f);
    EXPECT_EQ(shownResolution(), "1920x1080");
}

TEST_F(Options, AJustOpenedGameTakesTheSettingsFromTheSaveFile) {
    quimby::playerData stored;
    stored.width = 854;
    stored.height = 480;
    stored.fullscreen = true;
    stored.volumen = 0.25f;
    stored.music = 0.5f;
    ASSERT_TRUE(quimby::saveManager::SavePlayerData(stored));
    // With this flag set, the load takes the settings from the save file over those in the
    // manager. SetUp left 1280x720 there, so seeing 854x480 proves which source won. The file must
    // therefore be written before loadMenu.
    manager->recienAbierto = true;
    loadMenu();
    EXPECT_EQ(manager->width, 854);
    EXPECT_TRUE(manager->fullscreen);
    EXPECT_EQ(shownResolution(), "854x480");
    EXPECT_TRUE(options->toggle->isOn);
    EXPECT_FLOAT_EQ(options->sliderSonido->value, 0.25f);
    EXPECT_FLOAT_EQ(music->volume, 0.5f);
    EXPECT_EQ(screen().requestedWidth, 854);
    EXPECT_TRUE(screen().requestedFullscreen);
}

TEST_F(Options, KeysAndPadReachEveryWidgetOfThePage) {
    loadMenu();
    auto* es = platform::EventSystem::current(*world);
    ASSERT_NE(es, nullptr);
    // Every widget reachable from the one the page opens on, by the four moves.
    std::set<std::string> reached = {"IdiomaMas"};
    std::vector<std::string> todo = {"IdiomaMas"};
    // A flood fill over widget names. A name goes on the stack only when it first enters the set,
    // so the loop ends even though the moves lead back and forth between the same widgets.
    while (!todo.empty()) {
        const std::string from = todo.back();
        todo.pop_back();
        for (platform::MoveDirection d :
             {platform::MoveDirection::Left, platform::MoveDirection::Up,
              platform::MoveDirection::Right, platform::MoveDirection::Down}) {
            // Selected again before each move, because the move before may have taken the
            // selection elsewhere.
            es->setSelectedGameObject(world->findByName(from, true));
            es->navigate(d);
            if (!es->selected()) continue;
            if (reached.insert(es->selected()->name()).second)
                todo.push_back(es->selected()->name());
        }
    }
    for (const char* name : {"IdiomaMenos", "IdiomaMas", "Musica", "Sonido", "ResolucionMenos",
                             "ResolucionMas", "PantallaCompleta", "MenosTemblor", "ColoresSeguros",
                             "Aplicar", "Tecla1", "Tecla4", "Mando1", "Mando4", "Restablecer"})
        EXPECT_TRUE(reached.contains(name)) << name;
}

// Listening takes the next key or pad button for one row and then drops back to -1. Rows 0, 1 and
// 2 are Vuela, Impulsito and dashRobotizado.
TEST_F(Options, AControlIsRemappedByPressingItsButtonThenTheNewControl) {
    loadMenu();
    auto* panel = world->findFirst<quimby::playerSettingsPanel>();
    ASSERT_NE(panel, nullptr);
    auto* settings = quimby::SettingsSystem::find(*world);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(panel->keyLabels[0]->text, "Space");
    EXPECT_EQ(panel->padLabels[0]->text, "a");

    // Escape gives the wait up, and is not the menu's Back meanwhile.
    panel->listenKey(0);
    EXPECT_EQ(panel->keyLabels[0]->text, quimby::playerSettingsPanel::kWaitingText);
    frames();
    press("Escape");
    EXPECT_EQ(panel->listening, -1);
    EXPECT_EQ(mm->dondeEstoy, menuManager::kOptionsPage);
    EXPECT_EQ(panel->keyLabels[0]->text, "Space");

    panel->listenKey(0);
    frames();
    press("O");
    EXPECT_EQ(panel->keyLabels[0]->text, "O");
    EXPECT_EQ(settings->settings().controls.at("Vuela").key, "O");

    // Row 0 already has "a" on the pad. The duplicate is accepted for row 1 too, and reported in
    // the conflict line instead of being refused.
    panel->listenPad(1);
    frames();
    input->scriptedPadButton("a", true);
    frames();
    input->scriptedPadButton("a", false);
    frames();
    EXPECT_EQ(panel->padLabels[1]->text, "a");
    EXPECT_EQ(settings->settings().controls.at("Impulsito").pad, "a");
    EXPECT_NE(panel->conflictText->text.find("pad a: Fly & Dash"), std::string::npos)
        << panel->conflictText->text;

    // The page's own Back button mid-choice: the choice is given up, no key is taken.
    panel->listenKey(2);
    frames();
    mm->CancelaUI();
    frames();
    press("P");
    EXPECT_EQ(panel->listening, -1);
    // A control that was not remapped has no entry in the map, so a count of 0 shows that P was
    // not stored.
    EXPECT_EQ(settings->settings().controls.count("dashRobotizado"), 0u);
    mm->LoadAMenu(menuManager::kOptionsPage);
    frames();

    panel->resetDefaults();
    EXPECT_EQ(panel->keyLabels[0]->text, "Space");
    EXPECT_EQ(panel->padLabels[1]->text, "x");
    EXPECT_EQ(panel->conflictText->text, "");
    // Back works again once nothing is awaited.
    frames();
    press("Escape");
    EXPECT_EQ(mm->dondeEstoy, menuManager::kTitlePage);
}

TEST_F(Options, TheConflictLineIsInThePlayersLanguage) {
    struct Case {
        int idioma;
        const char* line;
        const char* font;
    };
    const Case cases[] = {
        {0, "Same control: pad a: Fly & Dash", "latin"},
        {1, "Mismo control: pad a: Volar & Impulso", "latin"},
        {8, "同じ操作：pad a: 飛ぶ & ダッシュ", "cjk"},
    };
    loadMenu();
    auto* panel = world->findFirst<quimby::playerSettingsPanel>();
    ASSERT_NE(panel, nullptr);
    // Makes the conflict once, by giving row 1 the "a" that row 0 has by default. The loop then
    // changes nothing but the language, so the line must be rebuilt without a new remapping.
    panel->listenPad(1);
    frames();
    input->scriptedPadButton("a", true);
    frames();
    input->scriptedPadButton("a", false);
    frames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idioma);
        // Font and words have to change together: languages 0 and 1 use "latin", while 8 needs
        // "cjk" for its characters.
        manager->idioma = c.idioma;
        frames();
        EXPECT_EQ(panel->conflictText->text, c.line);
        EXPECT_EQ(panel->conflictText->font, c.font);
    }
    panel->resetDefaults();
    frames();
    EXPECT_EQ(panel->conflictText->text, "") << "no template without a conflict";
}

TEST_F(Options, SidewaysOnTheResolutionArrowsStaysInTheirRow) {
    loadMenu();
    auto* es = platform::EventSystem::current(*world);
    ASSERT_NE(es, nullptr);
    struct Case {
        const char* from;
        platform::MoveDirection move;
        const char* to;
    };
    const Case cases[] = {
        {"ResolucionMas", platform::MoveDirection::Left, "ResolucionMenos"},
        {"ResolucionMenos", platform::MoveDirection::Right, "ResolucionMas"},
        {"IdiomaMas", platform::MoveDirection::Left, "IdiomaMenos"},
        {"IdiomaMenos", platform::MoveDirection::Right, "IdiomaMas"},
    };
    // Here the selection is set directly, so the navigation links are tested apart from what a
    // click does to the selection.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        es->setSelectedGameObject(world->findByName(c.from, true));
        es->navigate(c.move);
        ASSERT_NE(es->selected(), nullptr);
        EXPECT_EQ(es->selected()->name(), c.to);
    }
}

// A mouse on a desktop (no touchscreen, so the keys do not start the menu again): the arrow
// clicked is selected, and Left from it goes to its row's other arrow.
TEST_F(Options, SidewaysAfterClickingAnArrowStaysInItsRow) {
    loadMenu();
    auto* es = platform::EventSystem::current(*world);
    ASSERT_NE(es, nullptr);
    // A click on the resolution's ">" (its centre on the 1280 x 720 screen).
    input->scriptedTouch(0, 620.0f / 1280, 352.0f / 720, true);
    frames(2);
    input->scriptedTouch(0, 620.0f / 1280, 352.0f / 720, false);
    frames(2);
    EXPECT_EQ(shownResolution(), "854x480");
    ASSERT_NE(es->selected(), nullptr);
    EXPECT_EQ(es->selected()->name(), "ResolucionMas");
    press("Left");
    ASSERT_NE(es->selected(), nullptr);
    EXPECT_EQ(es->selected()->name(), "ResolucionMenos");
    EXPECT_EQ(mm->dondeEstoy, menuManager::kOptionsPage);
    // Still the size reached by the click: Left moved the selection to the other arrow without
    // pressing it.
    EXPECT_EQ(shownResolution(), "854x480");
}

}  // namespace
}  // namespace flowtest
