// The player's settings file beside the save (settings.json): its text form, a damaged file set
// aside, remapped controls laid over the content's bindings, conflicts, and the switches that
// reach the game (reduced camera shake, colour-safe changing blocks); also the window keys and
// focus that reach every scene (F11 / Alt+Enter, a lost focus pausing a level).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "camera/cameraShake.h"
#include "flow_fixture.h"
#include "level/bloquesCambiantes.h"
#include "level/cambiante.h"
#include "menus/controlsRemap.h"
#include "menus/displayHotkeys.h"
#include "menus/playerSettings.h"
#include "menus/settingsSystem.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/render/camera_noise.h"
#include "platform/render/sprite_renderer.h"

namespace flowtest {
namespace {

using quimby::ControlChoice;
using quimby::PlayerSettings;
using quimby::SettingsSystem;

// Binary mode keeps the bytes as they are on disk, so the result can be compared exactly with what
// was written. A file that cannot be opened gives an empty string.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The stream is a temporary, so the file is flushed and closed when this statement ends and can be
// read by the next one. Earlier contents are replaced.
void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}
// Searches every line still held in the log, so a caller clears the log first; otherwise a message
// from an earlier step could satisfy the check.
bool logged(const std::string& part) {
    for (const std::string& line : platform::loggedLines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

TEST(SettingsText, WritesWhatItReadsBack) {
    PlayerSettings s;
    s.reducedCameraShake = true;
    // The first string is the keyboard key, the second the gamepad button. The next entry leaves
    // the key empty, so a half-filled choice has to survive the round trip too.
    s.controls["Vuela"] = {"O", "y"};
    s.controls["Impulsito"] = {"", "leftshoulder"};
    EXPECT_EQ(quimby::parsePlayerSettings(quimby::writePlayerSettings(s)), s);
    // Members may be missing: an empty object reads as the defaults and is not an error.
    EXPECT_EQ(quimby::parsePlayerSettings("{}"), PlayerSettings{});
}

TEST(SettingsText, RefusesWhatIsNotASettingsFile) {
    // Each text breaks a different rule: nothing at all, no JSON, a root that is not an object, a
    // number for a switch, a member that is not accepted, a wrong type for the controls or for one
    // choice, an unknown key or button name, a number for a key, and a device other than key or
    // pad.
    for (const char* text : {"", "not json", "[1]", "{\"colourSafe\": 1}", "{\"volume\": 1}",
                             "{\"controls\": []}", "{\"controls\": {\"Vuela\": \"Space\"}}",
                             "{\"controls\": {\"Vuela\": {\"key\": \"NoSuchKey\"}}}",
                             "{\"controls\": {\"Vuela\": {\"pad\": \"z\"}}}",
                             "{\"controls\": {\"Vuela\": {\"key\": 44}}}",
                             "{\"controls\": {\"Vuela\": {\"mouse\": \"left\"}}}"}) {
        EXPECT_THROW(quimby::parsePlayerSettings(text), quimby::SettingsError) << text;
    }
    EXPECT_THROW(quimby::parsePlayerSettings(std::string(quimby::kSettingsMaxBytes + 1, ' ')),
                 quimby::SettingsError);
}

class PlayerSettingsTest : public FlowTest {
  protected:
    // Borrowed from the world that the base fixture builds; the tests never delete it.
    SettingsSystem* settings = nullptr;
    std::filesystem::path file() const { return data.path() / SettingsSystem::kFileName; }
    // The base SetUp comes first because the lookup needs its world. A failed assertion here makes
    // the test framework skip the test body, so the tests use the pointer without checking it.
    void SetUp() override {
        FlowTest::SetUp();
        settings = SettingsSystem::find(*world);
        ASSERT_NE(settings, nullptr);
    }
    // Whether the action reads pressed while that key is held.
    bool firesWith(const std::string& action, const std::string& keyName) {
        platform::InputAction& a = input->action(action);
        a.enable();
        // The key is held over one frame before the action is read, then released over another, so
        // the next call starts with the key up. The action stays enabled afterwards.
        key(keyName, true);
        frames();
        const bool on = a.isPressed();
        key(keyName, false);
        frames();
        return on;
    }
};

TEST_F(PlayerSettingsTest, ADamagedFileIsSetAsideAndTheDefaultsUsed) {
    // One text is JSON cut off before its closing brace, the other starts with bytes that are not
    // valid UTF-8.
    for (const std::string& bad :
         {std::string("{\"controls\": 3"), std::string("\xff\xfe garbage")}) {
        writeText(file(), bad);
        platform::clearLog();
        EXPECT_EQ(SettingsSystem::readFile(), PlayerSettings{});
        EXPECT_FALSE(std::filesystem::exists(file()));
        const std::filesystem::path aside = data.path() / "settings.json.damaged";
        ASSERT_TRUE(std::filesystem::exists(aside));
        // The damaged file is moved and not rewritten: the old name is gone and the copy holds the
        // same bytes, so the player's data can still be recovered.
        EXPECT_EQ(readText(aside), bad);
        EXPECT_TRUE(logged("is damaged")) << bad;
        EXPECT_TRUE(logged("using the default settings")) << bad;
        // Without this the second pass would find the first one's copy, and its existence check
        // would prove nothing.
        std::filesystem::remove(aside);
    }
}

TEST_F(PlayerSettingsTest, ARemappedKeyReplacesTheFirstKeyOfItsActionAndIsKept) {
    ASSERT_TRUE(firesWith("Vuela", "Space"));
    // One call has two effects, checked separately below: the live bindings change at once, and
    // the choice is written to the settings file.
    settings->setControl("Vuela", ControlChoice{"O", ""});
    EXPECT_TRUE(firesWith("Vuela", "O"));
    EXPECT_FALSE(firesWith("Vuela", "Space"));
    EXPECT_TRUE(firesWith("Vuela", "K"));  // the content's second key stays
    EXPECT_EQ(SettingsSystem::readFile().controls.at("Vuela").key, "O");
    // Read again at the next start: the same choice over the content's bindings.
    quimby::applyControls(*input, settings->defaults(), SettingsSystem::readFile());
    // The choice was laid over bindings that already carried it, so applying the same settings
    // twice gives the same result.
    EXPECT_TRUE(firesWith("Vuela", "O"));

    settings->resetControls();
    EXPECT_TRUE(firesWith("Vuela", "Space"));
    EXPECT_FALSE(firesWith("Vuela", "O"));
    // The reset reaches the file as well; otherwise the old choice would return at the next start.
    EXPECT_TRUE(SettingsSystem::readFile().controls.empty());
}

TEST_F(PlayerSettingsTest, AControlOfTwoActionsIsAConflict) {
    const std::vector<std::string> rows = {"Vuela", "Impulsito", "dashRobotizado", "Interactuar"};
    EXPECT_TRUE(quimby::findConflicts(*input, rows).empty());
    // Both halves of this choice are already taken by other rows, Space by Vuela, so a single call
    // yields two conflicts, one for the key and one for the button.
    settings->setControl("Impulsito", ControlChoice{"Space", "a"});
    const std::vector<quimby::Conflict> found = quimby::findConflicts(*input, rows);
    // A fatal check, because the next line indexes both entries.
    ASSERT_EQ(found.size(), 2u);
    std::vector<std::string> controls = {found[0].control, found[1].control};
    // Sorting keeps the test independent of the order in which conflicts are reported. Gamepad
    // controls carry the prefix "pad ", and capital S sorts before small p.
    std::sort(controls.begin(), controls.end());
    EXPECT_EQ(controls, (std::vector<std::string>{"Space", "pad a"}));
    EXPECT_EQ(found[0].actions.size(), 2u);
}

TEST_F(PlayerSettingsTest, AnUnknownActionInTheFileIsLeftOut) {
    PlayerSettings s;
    s.controls["NoSuchAction"] = {"O", ""};
    platform::clearLog();
    quimby::applyControls(*input, settings->defaults(), s);
    EXPECT_TRUE(logged("no button action named \"NoSuchAction\""));
    // The unknown entry is logged and skipped without throwing, and the other actions keep their
    // bindings.
    EXPECT_TRUE(firesWith("Vuela", "Space"));
}

TEST_F(PlayerSettingsTest, ReducedCameraShakeScalesEveryShake) {
    platform::Entity* cam = world->createEntity("Noise");
    auto* noise = cam->addComponent<platform::CameraNoise>();
    // The reduced pass comes last because the check after the loop expects the file to hold true.
    for (bool reduced : {false, true}) {
        settings->setReducedCameraShake(reduced);
        noise->startSequence(quimby::cameraShake(noise, 2.0f, 3.0f, 0.5));
        frames();
        EXPECT_FLOAT_EQ(noise->amplitudeGain,
                        reduced ? 2.0f * SettingsSystem::kReducedShakeScale : 2.0f);
        // Only the amplitude is scaled; the frequency stays at 3 with the switch on or off.
        EXPECT_FLOAT_EQ(noise->frequencyGain, 3.0f);
        // 40 frames at 60 per second are about 0.67 s, past the shake's 0.5 s, so the gain must be
        // back at zero.
        frames(40);
        EXPECT_EQ(noise->amplitudeGain, 0.0f);
    }
    EXPECT_TRUE(SettingsSystem::readFile().reducedCameraShake);
}

TEST_F(PlayerSettingsTest, ColourSafeBlocksWearAMarkOfTheirColour) {
    for (bool safe : {false, true}) {
        // Set before the scene loads, so the blocks start with the switch already in place.
        settings->setColourSafe(safe);
        nlohmann::json blocks = nlohmann::json::object();
        blocks["name"] = "Blocks";
        blocks["template"] = "templates/level/changing_blocks.json";
        nlohmann::json scene = nlohmann::json::object();
        scene["entities"] = nlohmann::json::array();
        scene["entities"].push_back(blocks);
        world->loadSceneDocument(scene, platform::SceneInfo{"blocks", -1, "blocks.json"});
        frames();
        int green = 0, purple = 0;
        // Both sets: the purple one stands after the first change of colour.
        for (int set = 0; set < 2; ++set) {
            for (quimby::cambiante* block : world->findAll<quimby::cambiante>()) {
                platform::Entity* mark = block->entity().findChild(quimby::cambiante::kMarkName);
                // With the switch off a block has no mark child at all, not a hidden one.
                if (!safe) {
                    EXPECT_EQ(mark, nullptr);
                    continue;
                }
                ASSERT_NE(mark, nullptr) << block->entity().name();
                auto* sprite = mark->getComponent<platform::SpriteRenderer>();
                ASSERT_NE(sprite, nullptr);
                // The mark must sort above its own block, or the block would cover it.
                EXPECT_GT(sprite->orderInLayer,
                          block->getComponent<platform::SpriteRenderer>()->orderInLayer);
                (block->colorCambiante == quimby::Tipo::Verde ? green : purple) += 1;
            }
            world->findFirst<quimby::bloquesCambiantes>()->cambiaColor();
            frames(2);  // the set switches in its update; the blocks start in the next frame
        }
        // Proves that blocks of both colours were visited; with no blocks found, the checks inside
        // the loop would never have run.
        if (safe) {
            EXPECT_GT(green, 0);
            EXPECT_GT(purple, 0);
        }
    }
}

TEST_F(PlayerSettingsTest, F11AndAltEnterSwitchFullScreen) {
    struct Case {
        std::vector<std::string> held;
        std::string pressed;
        bool switches;
    };
    // F11 works alone and Return needs either Alt key. The last two rows show that neither Return
    // alone nor Alt with another key switches.
    const std::vector<Case> cases = {{{}, "F11", true},
                                     {{"Left Alt"}, "Return", true},
                                     {{"Right Alt"}, "Return", true},
                                     {{}, "Return", false},
                                     {{"Left Alt"}, "Space", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        // Read again for each case, since an earlier case may have left full screen on.
        const bool before = platform::application().requestedFullscreen;
        for (const std::string& k : c.held) key(k, true);
        press(c.pressed);
        for (const std::string& k : c.held) key(k, false);
        frames();
        // The inequality acts as an exclusive or: a switching case expects the opposite of before,
        // the others expect the same value. The manager's own flag must follow the request.
        EXPECT_EQ(platform::application().requestedFullscreen, before != c.switches);
        EXPECT_EQ(manager->fullscreen, platform::application().requestedFullscreen);
    }
}

TEST_F(PlayerSettingsTest, AltEnterIsNotAlsoASubmit) {
    platform::InputAction& submit = input->action("Submit");
    submit.enable();
    for (bool alt : {false, true}) {
        if (alt) key("Left Alt", true);
        key("Return", true);
        frames();
        // The press is reported only in the frame it happens, so it is read right after a single
        // frame. With Alt held, the same Return must not reach Submit.
        EXPECT_EQ(submit.wasPressedThisFrame(), !alt) << (alt ? "Alt+Enter" : "Return");
        key("Return", false);
        key("Left Alt", false);
        frames();
    }
}

TEST_F(PlayerSettingsTest, LosingTheFocusPausesALevel) {
    loadLevel();
    untilArmed();
    // Shows that the pause seen below comes from the lost focus and was not there already.
    ASSERT_FALSE(menu->pausado);
    input->scriptedFocusLost();
    frames();
    EXPECT_TRUE(menu->pausado);
    EXPECT_EQ(world->time().timeScale, 0.0);
    // Losing it again while paused leaves the menu open.
    input->scriptedFocusLost();
    frames();
    EXPECT_TRUE(menu->pausado);
}

}  // namespace
}  // namespace flowtest
