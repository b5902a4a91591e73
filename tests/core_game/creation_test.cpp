// The creation steps: the save written before it is read, what is taken from it, the language.
#include <filesystem>

#include "case_names.h"
#include "core/saveManager.h"
#include "manager_fixture.h"
#include "platform/storage/atomicFile.h"
#include "platform/storage/preferenceStore.h"

namespace coregametest {
namespace {

using platform::Language;
using quimby::gameMANAGEMENT;

// The tests arrange a save file, a device language or stored preferences, create a manager through
// makeManager, and compare its fields with what was arranged. The callback given to makeManager
// sets fields before the creation steps run, so those fields count as content values. Where the
// stored result matters, the save is read back with readSave and compared with a record built on
// contentRecord(). That makes the order visible: a value present in the manager but absent from
// the record was picked after the write.
struct LanguageCase {
    Language device;
    int idioma;
};

class FirstRun : public ManagerTest, public ::testing::WithParamInterface<LanguageCase> {};

// Runs once per device language with no save on disk, so the file compared below can only have
// come from the creation steps.
TEST_P(FirstRun, WritesTheContentValuesThenTakesTheLanguageFromTheDevice) {
    platform::setDeviceLanguageOverride(GetParam().device);
    ASSERT_FALSE(std::filesystem::exists(saveFile()));
    gameMANAGEMENT* m = makeManager([](gameMANAGEMENT& g) {
        g.width = 1024;
        g.idioma = 7;  // a content language is overridden while no level is finished
        g.medals[3] = true;
        g.currentMedals = 1;
    });

    // The same four overrides as in the callback, repeated on a plain content record. Comparing
    // whole records also catches a field that creation changes by accident.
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
    EXPECT_EQ(m->porcentaje, 7);  // 1 * 100 / 13
    EXPECT_EQ(gameMANAGEMENT::Instancia.get(), m);
}

// Five languages have a number of their own. English shares 0 with Japanese, Russian and Other, so
// 0 is also the fallback for a language with no number.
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

// Both rounds save idioma 3 on a Spanish device. With 0 watermelons the device wins and idioma
// becomes 1; with 2 the saved 3 stays. The other fields are taken in both rounds.
TEST_F(ManagerTest, SavedProgressIsTakenAndTheLanguageFollowsTheDeviceUntilALevelIsFinished) {
    platform::setDeviceLanguageOverride(Language::Spanish);
    struct Case {
        int watermelons;
        int idioma;
    };
    for (Case c : {Case{0, 1}, Case{2, 3}}) {
        quimby::playerData saved = contentRecord();
        // Sets as many flags as the counter below says, so that the list and the count agree: for
        // 2, entries 0 and 1.
        for (int i = 0; i < c.watermelons; ++i) saved.watermelon[i] = true;
        saved.currentWatermelons = c.watermelons;
        saved.idioma = 3;
        saved.muertesTotales = 50;
        saved.saltosTotales = 700;
        saved.characterNumber = 6;
        saved.cosasRaras = {true, false, true};
        saved.gems[4] = "max";
        // 12.5 and 0.25 have exact binary forms, so the exact float comparisons further down hold
        // after a trip through the file.
        saved.gemsTime[4] = 12.5f;
        saved.volumen = 0.25f;
        saved.recienAbierto = false;
        // Each round needs a new world: a second manager beside a living first one is a duplicate
        // and destroys itself.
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

// The save holds two finished levels and idioma 2, yet idioma ends as 4, the device's German:
// progress that is not taken cannot hold the saved language either.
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

    // Saving in demo mode writes the manager's own state over the file, so the two watermelons
    // stored before are gone from it while the width of 800 stays.
    m->GuardarDatos();
    quimby::playerData now = readSave();
    EXPECT_EQ(now.currentWatermelons, 0);
    EXPECT_FALSE(now.watermelon[0]);
    EXPECT_EQ(now.width, 800);
}

// Two kinds of bad save: bytes cut off halfway, and a complete encoding whose watermelon list has
// 3 entries where the manager expects 25.
TEST_F(ManagerTest, UnusableSaveIsMovedAsideAndAFreshOneWritten) {
    quimby::playerData shortArrays = contentRecord();
    shortArrays.watermelon.assign(3, true);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> whole = quimby::encodePlayerData(contentRecord());
    std::vector<std::uint8_t> truncated(whole.begin(),
                                        whole.begin() + static_cast<long>(whole.size() / 2));
    for (const Case& c : {Case{"truncated", truncated},
                          Case{"short watermelon array", quimby::encodePlayerData(shortArrays)}}) {
        makeWorld();
        // Clears what the previous round moved aside; otherwise the existence check would pass in
        // the second round without anything having been moved.
        std::filesystem::remove(data / "player.save.damaged");
        platform::writeFileAtomically(saveFile(), c.bytes);

        // The 4 deaths are a content value. Finding them in the new file shows it was written from
        // this manager and not from a bare default record.
        gameMANAGEMENT* m = makeManager([](gameMANAGEMENT& g) { g.muertesTotales = 4; });
        EXPECT_TRUE(std::filesystem::exists(data / "player.save.damaged")) << c.what;
        quimby::playerData fresh = contentRecord();
        fresh.muertesTotales = 4;
        EXPECT_EQ(readSave(), fresh) << c.what;
        EXPECT_EQ(m->watermelon.size(), 25u) << c.what;
    }
}

TEST_F(ManagerTest, ALaterManagerDestroysItselfAndTheFirstSurvivesSceneLoads) {
    gameMANAGEMENT* first = makeManager();
    // Held by Ref because the duplicate is destroyed during the test: the Ref then tests false,
    // where a raw pointer would dangle.
    platform::Ref<gameMANAGEMENT> second =
        makeManager([](gameMANAGEMENT& g) { g.muertesTotales = 77; });
    ASSERT_TRUE(second);  // the duplicate lives to the end of its frame
    frame();
    EXPECT_FALSE(second);
    // Loads a scene without entities, so a manager found afterwards must have been carried over
    // from before the load.
    world->loadSceneDocument(nlohmann::json{{"entities", nlohmann::json::array()}},
                             {"otra", 2, ""});
    frame();
    ASSERT_TRUE(gameMANAGEMENT::Instancia);
    EXPECT_EQ(gameMANAGEMENT::Instancia.get(), first);
    // Still 0, so nothing of the duplicate's 77 reached the first manager.
    EXPECT_EQ(first->muertesTotales, 0);
}

// The key is set before creation and reads as off afterwards. Setting it again and reading it as
// on proves that the getter does look at this key, so the first result comes from the clearing.
TEST_F(ManagerTest, PreferencesAreClearedAtCreationSoTheTimerIsOff) {
    platform::preferences().setInt("saveTimerActivado", 1);
    gameMANAGEMENT* m = makeManager();
    EXPECT_FALSE(m->cargarTimerActivado());
    platform::preferences().setInt("saveTimerActivado", 1);
    EXPECT_TRUE(m->cargarTimerActivado());
}

TEST_F(ManagerTest, CargarDatosTakesProgressButNotSettingsLanguageOrRareThings) {
    makeWorld(false, tinyContent());
    world->loadSceneNow("otra");
    // Created before the save below is written. Creation takes settings from a save as well, so
    // with the order reversed the width would not show what CargarDatos alone does.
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
    // Set to a value other than 0 so that the check after the load can tell a reset from an
    // untouched field.
    m->menuLoader = 3;

    m->CargarDatos();
    EXPECT_TRUE(m->totems[2]);
    EXPECT_EQ(m->currentTotems, 1);
    EXPECT_EQ(m->gems[0], "oro");
    EXPECT_EQ(m->characterNumber, 3);
    EXPECT_EQ(m->muertesTotales, 12);
    EXPECT_EQ(m->width, 0);
    EXPECT_EQ(m->idioma, 0);
    EXPECT_EQ(m->cosasRaras, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(m->menuLoader, 0);
    // The scene change is checked after a frame has run; the fields above are already in place
    // when CargarDatos returns.
    frame();
    EXPECT_EQ(world->activeScene().buildIndex, 0);
    EXPECT_EQ(gameMANAGEMENT::Instancia.get(), m);
}

}  // namespace
}  // namespace coregametest
