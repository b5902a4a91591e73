// The creation steps: the save written before it is read, what is taken from it, the language.
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>

#include "../platform/storage/file_fault.h"
#include "case_names.h"
#include "core/saveManager.h"
#include "manager_fixture.h"
#include "platform/core/log.h"
#include "platform/services/games_service_system.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preference_store.h"

namespace coregametest {
namespace {

using platform::Language;
using quimby::gameMANAGEMENT;

// A device language and the value of idioma that a first run must pick for it.
struct LanguageCase {
    Language device;
    int idioma;
};

class FirstRun : public ManagerTest, public ::testing::WithParamInterface<LanguageCase> {};

// The order of creation matters here: the content's values are saved first, and the language is
// chosen afterwards. That is why the file still says 7 while the manager already has the device's
// language.
TEST_P(FirstRun, WritesTheContentValuesThenTakesTheLanguageFromTheDevice) {
    platform::setDeviceLanguageOverride(GetParam().device);
    // A file left from elsewhere would turn this into a normal load instead of a first run.
    ASSERT_FALSE(std::filesystem::exists(saveFile()));
    gameMANAGEMENT* m = makeManager([](gameMANAGEMENT& g) {
        g.width = 1024;
        g.idioma = 7;  // a content language is overridden while no level is finished
        g.medals[3] = true;
        g.currentMedals = 1;
    });

    quimby::playerData expected = contentRecord();
    expected.width = 1024;
    expected.idioma = 7;
    expected.medals[3] = true;
    expected.currentMedals = 1;
    EXPECT_EQ(readSave(),
              expected);  // the file holds the content's values, not the language picked after
    EXPECT_EQ(m->idioma, GetParam().idioma);
    EXPECT_EQ(m->width, 1024);
    EXPECT_TRUE(m->medals[3]);
    // The division is between whole numbers, so 7.69 becomes 7.
    EXPECT_EQ(m->porcentaje, 7);  // 1 * 100 / 13
    EXPECT_EQ(gameMANAGEMENT::Instancia.get(), m);
}

// Five languages have a number of their own; English and the others listed here give 0.
INSTANTIATE_TEST_SUITE_P(
    DeviceLanguages, FirstRun,
    ::testing::Values(LanguageCase{Language::Spanish, 1}, LanguageCase{Language::French, 2},
                      LanguageCase{Language::Italian, 3}, LanguageCase{Language::German, 4},
                      LanguageCase{Language::Portuguese, 5}, LanguageCase{Language::English, 0},
                      LanguageCase{Language::Japanese, 0}, LanguageCase{Language::Russian, 0},
                      LanguageCase{Language::Other, 0}),
    testsupport::caseNames([](const LanguageCase& c) {
        return std::string(platform::languageName(c.device));
    }));

// With no watermelon the saved language 3 gives way to Spanish, 1; with two watermelons the saved
// 3 stays. The other saved values are set to something the content does not have, so a value that
// was not taken would show.
TEST_F(ManagerTest, SavedProgressIsTakenAndTheLanguageFollowsTheDeviceUntilALevelIsFinished) {
    platform::setDeviceLanguageOverride(Language::Spanish);
    struct Case {
        int watermelons;
        int idioma;
    };
    for (Case c : {Case{0, 1}, Case{2, 3}}) {
        quimby::playerData saved = contentRecord();
        for (int i = 0; i < c.watermelons; ++i) saved.watermelon[i] = true;
        saved.currentWatermelons = c.watermelons;
        saved.idioma = 3;
        saved.muertesTotales = 50;
        saved.saltosTotales = 700;
        saved.characterNumber = 6;
        saved.cosasRaras = {true, false, true};
        saved.gems[4] = "max";
        saved.gemsTime[4] = 12.5f;
        saved.volumen = 0.25f;
        saved.recienAbierto = false;
        // A new world for each case, so that the manager of the case before does not count as the
        // first one.
        makeWorld();
        writeSave(saved);

        gameMANAGEMENT* m = makeManager();
        EXPECT_EQ(m->idioma, c.idioma) << c.watermelons << " watermelons";
        EXPECT_EQ(m->currentWatermelons, c.watermelons);
        EXPECT_EQ(m->muertesTotales, 50);
        EXPECT_EQ(m->saltosTotales, 700);
        EXPECT_EQ(m->characterNumber, 6);
        EXPECT_EQ(m->cosasRaras, (std::vector<bool>{true, false, true}));
        EXPECT_EQ(m->gems[4], "max");
        EXPECT_EQ(m->gemsTime[4], 12.5f);
        EXPECT_EQ(m->volumen, 0.25f);
        EXPECT_TRUE(m->recienAbierto);  // stored, never taken back
    }
}

// The saved language is dropped although the save has finished levels, because demo mode does not
// take that progress: in play there are none, so German, 4, is used.
TEST_F(ManagerTest, DemoModeTakesTheSettingsButKeepsTheContentProgress) {
    platform::setDeviceLanguageOverride(Language::German);
    quimby::playerData saved = contentRecord();
    saved.watermelon[0] = saved.watermelon[1] = true;
    saved.currentWatermelons = 2;
    saved.muertesTotales = 9;
    saved.idioma = 2;
    saved.width = 800;
    saved.height = 600;
    saved.fullscreen = true;
    saved.music = 0.5f;
    writeSave(saved);

    gameMANAGEMENT* m = makeManager([](gameMANAGEMENT& g) { g.demoMode = true; });
    EXPECT_EQ(m->width, 800);
    EXPECT_EQ(m->height, 600);
    EXPECT_TRUE(m->fullscreen);
    EXPECT_EQ(m->music, 0.5f);
    EXPECT_EQ(m->currentWatermelons, 0);
    EXPECT_FALSE(m->watermelon[0]);
    EXPECT_EQ(m->muertesTotales, 0);
    EXPECT_EQ(m->idioma, 4);

    // Saving writes the values in play, so the file loses the two watermelons and keeps the width
    // taken from it.
    m->GuardarDatos();
    quimby::playerData now = readSave();
    EXPECT_EQ(now.currentWatermelons, 0);
    EXPECT_FALSE(now.watermelon[0]);
    EXPECT_EQ(now.width, 800);
}

TEST_F(ManagerTest, DamagedSaveIsMovedAsideAndAFreshOneWritten) {
    // Half of a valid save stands for a write that was cut short.
    std::vector<std::uint8_t> whole = quimby::encodePlayerData(contentRecord());
    std::vector<std::uint8_t> truncated(whole.begin(),
                                        whole.begin() + static_cast<long>(whole.size() / 2));
    platform::writeFileAtomically(saveFile(), truncated);

    gameMANAGEMENT* m = makeManager([](gameMANAGEMENT& g) { g.muertesTotales = 4; });
    // The bytes set aside must be the same as those found, so nothing of the player's file is
    // lost.
    EXPECT_EQ(platform::readFileBytes(data / "player.save.damaged", 1 << 20), truncated);
    // The new save holds the content's values, including the 4 set above, and nothing from the
    // damaged file.
    quimby::playerData fresh = contentRecord();
    fresh.muertesTotales = 4;
    EXPECT_EQ(readSave(), fresh);
    EXPECT_EQ(m->watermelon.size(), 25u);
    EXPECT_EQ(countContaining("player.save is damaged"), 1);
    EXPECT_EQ(countContaining("Saving is off"), 0);
}

TEST_F(ManagerTest, OlderSaveWithShorterArraysKeepsItsProgressAndSettings) {
    // Saved before the content had its present number of levels, totems and rare things.
    quimby::playerData old;
    old.watermelon = {true, true, false};
    old.currentWatermelons = 2;
    old.medals = {false, true};
    old.currentMedals = 1;
    // A gem can be empty in the record. It arrives in the manager as the text nada, as the
    // expected list below shows for slot 1.
    old.gems = {"oro", std::nullopt};
    old.gemsTime = {31.5f, 999.0f};
    old.totems = {true};
    old.currentTotems = 1;
    old.cosasRaras = {true};
    old.width = 800;
    old.height = 600;
    old.volumen = 0.3f;
    old.music = 0.6f;
    old.idioma = 2;
    old.muertesTotales = 40;
    old.characterNumber = 5;
    makeWorld(false, tinyContent());  // CargarDatos below loads the start scene
    // Starts away from the start scene, so the later load is a real change of scene.
    world->loadSceneNow("otra");
    writeSave(old);
    const std::vector<std::uint8_t> bytes = platform::readFileBytes(saveFile(), 1 << 20);

    // The new slots start as the content has them, here with one medal already given.
    gameMANAGEMENT* m = makeManager([](gameMANAGEMENT& g) {
        // Both slots lie past the end of the saved arrays, which have two entries here, so the
        // content's values must survive.
        g.medals[5] = true;
        g.gemsTime[7] = 50.0f;
    });
    std::vector<bool> watermelon(25, false);
    watermelon[0] = watermelon[1] = true;
    EXPECT_EQ(m->watermelon, watermelon);
    std::vector<bool> medals(25, false);
    // Slot 1 comes from the save and slot 5 from the content.
    medals[1] = medals[5] = true;
    EXPECT_EQ(m->medals, medals);
    std::vector<std::string> gems(25, "nada");
    gems[0] = "oro";
    EXPECT_EQ(m->gems, gems);
    ASSERT_EQ(m->gemsTime.size(), 25u);
    EXPECT_EQ(m->gemsTime[0], 31.5f);
    EXPECT_EQ(m->gemsTime[2], 999.0f);
    EXPECT_EQ(m->gemsTime[7], 50.0f);
    EXPECT_EQ(m->totems, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(m->cosasRaras, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(m->currentWatermelons, 2);
    // Two levels are finished, so the saved language is kept and the device is not asked.
    EXPECT_EQ(m->idioma, 2);
    EXPECT_EQ(m->muertesTotales, 40);
    EXPECT_EQ(m->characterNumber, 5);
    EXPECT_EQ(m->width, 800);
    EXPECT_EQ(m->volumen, 0.3f);
    EXPECT_EQ(m->music, 0.6f);
    // Nothing was wrong with the file: it stays as it was until the next save.
    EXPECT_EQ(platform::readFileBytes(saveFile(), 1 << 20), bytes);
    EXPECT_FALSE(std::filesystem::exists(data / "player.save.damaged"));
    // Only this save brings the file to the full length of 25.
    m->GuardarDatos();
    EXPECT_EQ(readSave().watermelon, watermelon);

    // A longer array is kept whole, and the load button takes a short save the same way.
    quimby::playerData longer = readSave();
    // Thirty entries are more than the content's 25; cutting the array would lose progress.
    longer.watermelon.assign(30, true);
    // Two entries for five slots: the first goes from true back to false, and the last three keep
    // what is in play.
    longer.totems = {false, true};
    writeSave(longer);
    m->CargarDatos();
    EXPECT_EQ(m->watermelon, std::vector<bool>(30, true));
    EXPECT_EQ(m->totems, (std::vector<bool>{false, true, false, false, false}));
}

// A save that cannot be read is treated differently from a damaged one: it may still be good, so
// it is neither moved aside nor written over, and the run goes on without saving.
TEST_F(ManagerTest, UnreadableSaveIsLeftAndTheRunPlaysWithoutSaving) {
    // A valid save with one finished level, so that both a load and an overwrite would be noticed.
    const std::vector<std::uint8_t> saved = [] {
        quimby::playerData d = contentRecord();
        d.watermelon[0] = true;
        d.currentWatermelons = 1;
        return quimby::encodePlayerData(d);
    }();
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        // Maps a file operation to the error it is made to fail with; empty where the thing in the
        // file's place is the obstacle itself.
        std::map<std::string, int, std::less<>> faults;
    };
    // A FIFO is the tricky one: a plain open for reading waits until somebody writes, so the game
    // would hang at start instead of reporting a problem.
    const Case cases[] = {
        {"a folder",
         [](const std::filesystem::path& f) { std::filesystem::create_directories(f / "x"); },
         {}},
        {"a FIFO",
         [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         {}},
        {"no permission",
         [&](const std::filesystem::path& f) { platform::writeFileAtomically(f, saved); },
         {{"open", EACCES}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, so that what one leaves behind does not reach the next.
        const std::filesystem::path folder = data / c.name;
        platform::setUserDataFolder(folder);
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / "player.save";
        c.make(file);
        // Read without following links and before the manager exists, to prove later that the same
        // kind of thing is still there.
        const std::filesystem::file_type type = std::filesystem::symlink_status(file).type();
        makeWorld(false, tinyContent());
        world->loadSceneNow("otra");
        platform::clearLog();
        {
            // The faults must end with this block, because the check below reads the file itself
            // and would fail with the same error.
            storagetest::FileFaultGuard faults(c.faults);
            gameMANAGEMENT* m = makeManager();
            // The player starts from the content's values, and their file is not touched.
            EXPECT_EQ(m->currentWatermelons, 0);
            // Changes a value before saving, so that a save that did go through would alter the
            // file.
            m->watermelon[3] = true;
            m->GuardarDatos();
            m->CargarDatos();
        }
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), type);
        if (type == std::filesystem::file_type::regular) {
            EXPECT_EQ(platform::readFileBytes(file, 1 << 20), saved);
        }
        EXPECT_FALSE(std::filesystem::exists(folder / "player.save.damaged"));
        EXPECT_EQ(countContaining("Save file not read ("), 2);  // creation and CargarDatos
        EXPECT_EQ(countContaining("Save file not written: " + file.string()), 1);
        // Said once on screen, in the achievements' box, and in the log.
        platform::AchievementToast& toast = world->system<platform::GamesServiceSystem>()->toast();
        // Reading failed twice and saving was refused once, yet the player is told a single time.
        EXPECT_EQ(toast.queued(), 1u);
        std::optional<platform::ToastFrame> shown = toast.frame({1280, 720});
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->title, "Saving is off");
        EXPECT_EQ(shown->description, "Your save file cannot be read; it is left as it is.");
        EXPECT_EQ(count("Saving is off: Your save file cannot be read; it is left as it is."), 1);
    }
}

// The file can be neither renamed nor replaced here. Keeping the damaged bytes then matters more
// than saving, so later saves must leave it alone as well.
TEST_F(ManagerTest, DamagedSaveInAReadOnlyFolderIsKeptAndLoggedOnce) {
    const std::vector<std::uint8_t> damaged = {0x00, 0x01, 0x02, 0x03};
    platform::writeFileAtomically(saveFile(), damaged);
    // Set up after the damaged file is written, since creating that file would fail too.
    storagetest::FileFaultGuard readOnly({{"create", EROFS}, {"rename", EROFS}});
    gameMANAGEMENT* m = makeManager();
    m->GuardarDatos();
    EXPECT_EQ(platform::readFileBytes(saveFile(), 1 << 20), damaged);
    EXPECT_EQ(countContaining("player.save is damaged"), 1);
    // No fresh save could be written, so the log must not claim one.
    EXPECT_EQ(countContaining("fresh save"), 0);
    EXPECT_EQ(count("Saving is off: Your save file is damaged and cannot be set aside."), 1);
}

TEST_F(ManagerTest, AFailedWriteIsShownOnScreenOnce) {
    // Opening and creating still work; only the writing of the bytes fails, as on a full disk.
    storagetest::FileFaultGuard fullDisk({{"write", ENOSPC}});
    gameMANAGEMENT* m = makeManager();  // the first save of a first run fails
    m->GuardarDatos();
    m->GuardarDatos();
    // Three attempts, one at creation and two from the calls above: each failure is logged, but
    // only the first is shown to the player.
    EXPECT_EQ(countContaining("Save file not written: cannot write " + saveFile().string() +
                              ": write: No space left on device"),
              3);
    EXPECT_EQ(world->system<platform::GamesServiceSystem>()->toast().queued(), 1u);
    EXPECT_EQ(count("Saving is off: Your progress cannot be written to the save file."), 1);
}

TEST_F(ManagerTest, CargarDatosOnADamagedFileWritesAFreshSave) {
    // Creation writes a good save first, which the three bytes below then replace.
    gameMANAGEMENT* m = makeManager();
    const std::vector<std::uint8_t> damaged = {0x00, 0x01, 0x02};
    platform::writeFileAtomically(saveFile(), damaged);
    // Set after the last save, so the 9 can reach the file only from the values in play.
    m->muertesTotales = 9;
    m->menuLoader = 2;
    // Drops the lines from creation, so the counts below belong to CargarDatos alone.
    platform::clearLog();

    m->CargarDatos();
    EXPECT_EQ(platform::readFileBytes(data / "player.save.damaged", 1 << 20), damaged);
    EXPECT_EQ(readSave(), m->toPlayerData());  // the values in play are the save again
    EXPECT_EQ(readSave().muertesTotales, 9);
    EXPECT_EQ(countContaining("player.save is damaged"), 1);
    EXPECT_EQ(countContaining("starting from a fresh save"), 1);
    // A load that succeeds sets this to 0, so the 2 shows that the loading stopped early.
    EXPECT_EQ(m->menuLoader, 2);  // nothing was loaded
}

// There is one manager for the whole run. A second one, as a scene loaded again would bring, has
// to go without touching the values of the first.
TEST_F(ManagerTest, ALaterManagerDestroysItselfAndTheFirstSurvivesSceneLoads) {
    gameMANAGEMENT* first = makeManager();
    // A Ref turns false when its object is destroyed, so it can still be asked after the frame in
    // which a plain pointer would dangle.
    platform::Ref<gameMANAGEMENT> second =
        makeManager([](gameMANAGEMENT& g) { g.muertesTotales = 77; });
    ASSERT_TRUE(second);  // the duplicate lives to the end of its frame
    frame();
    EXPECT_FALSE(second);
    // An empty scene: the first manager can be there afterwards only if it is kept across loads.
    world->loadSceneDocument(nlohmann::json{{"entities", nlohmann::json::array()}},
                             {"otra", 2, ""});
    frame();
    ASSERT_TRUE(gameMANAGEMENT::Instancia);
    EXPECT_EQ(gameMANAGEMENT::Instancia.get(), first);
    // The duplicate's 77 must not have reached the survivor.
    EXPECT_EQ(first->muertesTotales, 0);
}

// The same preference is set before and after creation. Only the second one is still there to be
// read, which shows that creation clears it and that the reading itself works.
TEST_F(ManagerTest, PreferencesAreClearedAtCreationSoTheTimerIsOff) {
    platform::preferences().setInt("saveTimerActivado", 1);
    gameMANAGEMENT* m = makeManager();
    EXPECT_FALSE(m->cargarTimerActivado());
    platform::preferences().setInt("saveTimerActivado", 1);
    EXPECT_TRUE(m->cargarTimerActivado());
}

// Loading during play takes less than creation does: progress comes from the file, while the
// window size, the language and the rare things stay as they are in play.
TEST_F(ManagerTest, CargarDatosTakesProgressButNotSettingsLanguageOrRareThings) {
    makeWorld(false, tinyContent());
    // Any scene but the first will do, so that the jump to build index 0 can be seen.
    world->loadSceneNow("otra");
    gameMANAGEMENT* m = makeManager();
    quimby::playerData saved = contentRecord();
    saved.totems[2] = true;
    saved.currentTotems = 1;
    saved.gems[0] = "oro";
    saved.characterNumber = 3;
    saved.muertesTotales = 12;
    saved.width = 640;
    saved.idioma = 5;
    saved.cosasRaras = {true, true, true};
    writeSave(saved);
    m->menuLoader = 3;

    m->CargarDatos();
    EXPECT_TRUE(m->totems[2]);
    EXPECT_EQ(m->currentTotems, 1);
    EXPECT_EQ(m->gems[0], "oro");
    EXPECT_EQ(m->characterNumber, 3);
    EXPECT_EQ(m->muertesTotales, 12);
    // The save says 640, 5 and three times true; the values here are those the manager had before.
    EXPECT_EQ(m->width, 0);
    EXPECT_EQ(m->idioma, 0);
    EXPECT_EQ(m->cosasRaras, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(m->menuLoader, 0);
    // The change of scene is only asked for by CargarDatos and takes place in the next frame.
    frame();
    EXPECT_EQ(world->activeScene().buildIndex, 0);
    // The same manager is still in charge after the change of scene, with the loaded progress in
    // it.
    EXPECT_EQ(gameMANAGEMENT::Instancia.get(), m);
}

}  // namespace
}  // namespace coregametest
