// The tutorial prompts from the shipped templates: a detector the hero walks into asks the
// level's panel for its prompt, which shows once per visit and never once the level's
// watermelon is won; the panel shows the control of the device in use. And the click of menu
// buttons, silent right after a screen selected one by itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/gameMANAGEMENT.h"
#include "game_world.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/template_asset.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/PlayerMovement.h"
#include "text/buttonGo.h"
#include "text/tutorialManager.h"

namespace {

using quimby::ItemType;
using quimby::tutorialManager;

constexpr double kFrame = 0.02;
constexpr float kAway = 0;
constexpr double kPromptShown = 4.5;  // a prompt's clip and the slide back

class TutorialTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogEcho(false);
        platform::clearLog();
        world = gametest::makeGameWorld();
        world->addSystem<platform::AnimatorSystem>();
        manager = gametest::addDormantManager(*world);
        manager->watermelon = std::vector<bool>(25, false);
        manager->gamepadConnected = true;  // keys and pad, as on a desktop
        gametest::addBlock(*world, {0, -0.5f}, {400, 1});
        hero = gametest::addHero(*world, {kAway, 0.5f});
        panel =
            world
                ->instantiate(platform::loadTemplate(*world, "templates/text/tutorial_panel.json"),
                              {0, 0})
                ->getComponent<tutorialManager>();
        input = world->system<platform::InputSystem>();
        frames(2);
    }
    void TearDown() override {
        world.reset();
        platform::setLogEcho(true);
    }

    // A detector from its template, standing at x.
    tutorialManager* detector(const std::string& kind, float x) {
        return world
            ->instantiate(
                platform::loadTemplate(*world, "templates/text/tutorial_" + kind + ".json"), {x, 0})
            ->getComponent<tutorialManager>();
    }
    void frames(int count = 1) { gametest::stepFrames(*world, count, kFrame); }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    void heroTo(float x) {
        hero->entity().setPosition({x, 0.5f});
        frames(3);
    }
    // Walks in and out of the area at x, then waits for the prompt to be over.
    void visit(float x) {
        heroTo(x);
        heroTo(kAway);
        seconds(kPromptShown);
    }
    std::string state() const { return std::string(panel->anim->currentStateName()); }
    platform::Entity* child(const std::string& path) const {
        return panel->entity().findChild(path);
    }

    std::unique_ptr<platform::World> world;
    quimby::gameMANAGEMENT* manager = nullptr;
    quimby::PlayerMovement* hero = nullptr;
    tutorialManager* panel = nullptr;
    platform::InputSystem* input = nullptr;
};

TEST_F(TutorialTest, EachPromptShowsOncePerVisitOfTheLevel) {
    struct Row {
        const char* kind;
        const char* state;  // the panel's animation
        const char* art;    // the child the animation shows
    };
    const Row rows[] = {{"dash", "dash", "Panel/Dash"},
                        {"glide", "glide", "Panel/Glide"},
                        {"interact", "interact", "Panel/Interact"},
                        {"robot", "robotiza", "Panel/Robot"}};
    float x = 10;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        // A fresh panel: a level loaded again shows its prompts again.
        panel->dash = panel->glide = panel->interact = panel->robotiza = false;
        panel->dashee = panel->glidee = panel->interactue = false;
        detector(row.kind, x);
        frames();
        heroTo(x);
        EXPECT_EQ(state(), row.state);
        EXPECT_TRUE(child(row.art)->activeSelf());
        heroTo(kAway);
        seconds(kPromptShown);
        EXPECT_EQ(state(), "oculto") << "it slides back by itself";
        visit(x);
        heroTo(x);
        EXPECT_EQ(state(), "oculto") << "a second entry shows nothing";
        heroTo(kAway);
        x += 10;
    }
}

TEST_F(TutorialTest, NoPromptOnceTheLevelsWatermelonIsWon) {
    manager->watermelon[3] = true;
    panel->numeroNivel = 3;
    tutorialManager* dash = detector("dash", 10);
    dash->numeroNivel = 3;
    dash->manager = nullptr;
    heroTo(10);
    seconds(0.5);
    EXPECT_EQ(dash->manager.get(), panel) << "the detector still finds its panel";
    EXPECT_FALSE(panel->dash);
    EXPECT_FALSE(panel->dashee);
    EXPECT_EQ(state(), "oculto");
    // Another level's watermelon does not count.
    manager->watermelon[3] = false;
    manager->watermelon[4] = true;
    heroTo(kAway);
    heroTo(10);
    EXPECT_EQ(state(), "dash");
}

TEST_F(TutorialTest, AfterTheInteractPromptTheRobotsNeverShows) {
    detector("interact", 10);
    detector("robot", 20);
    visit(10);
    EXPECT_TRUE(panel->interactue);
    heroTo(20);
    EXPECT_TRUE(panel->robotiza);
    EXPECT_EQ(state(), "oculto");
}

// Each detector clears the others' requests: of two entered in one frame, the one whose entry
// comes second is the prompt shown, alone.
TEST_F(TutorialTest, TwoDetectorsEnteredInOneFrameOneWinsAlone) {
    detector("glide", 10);
    detector("dash", 10.5f);
    heroTo(10.25f);
    EXPECT_NE(panel->dash, panel->glide) << "one request left";
    EXPECT_FALSE(panel->interact || panel->robotiza);
    EXPECT_EQ(state(), panel->dash ? "dash" : "glide");
    EXPECT_EQ(panel->dashee, panel->dash);
    EXPECT_EQ(panel->glidee, panel->glide);
}

// The control shown follows the device last used: a key, the pad (a button), the screen.
TEST_F(TutorialTest, TheControlShownFollowsTheDeviceInUse) {
    struct Row {
        const char* kind;
        const char* key;
        const char* pad;
        const char* touch;  // the on-screen button's picture
    };
    const Row rows[] = {{"dash", "J", "X", "ui/button_dash.svg"},
                        {"glide", "Space", "A", "ui/button_fly.svg"},
                        {"interact", "E", "Y", "ui/button_robot.svg"}};
    platform::Entity* keys = child("Panel/Control/Teclado");
    platform::Entity* pad = child("Panel/Control/Mando");
    platform::Entity* touch = child("Panel/Control/Tactil");
    auto shows = [&](platform::Entity* which) {
        return keys->activeSelf() == (which == keys) && pad->activeSelf() == (which == pad) &&
               touch->activeSelf() == (which == touch);
    };
    float x = 10;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        detector(row.kind, x);
        manager->gamepadConnected = true;
        input->scriptedKey("Right", true);
        frames();
        input->scriptedKey("Right", false);
        heroTo(x);
        EXPECT_TRUE(shows(keys));
        EXPECT_EQ(panel->textoTeclado->text, row.key);

        input->scriptedPadButton("a", true);
        frames();
        input->scriptedPadButton("a", false);
        frames();
        EXPECT_TRUE(shows(pad));
        EXPECT_EQ(panel->textoMando->text, row.pad);

        manager->gamepadConnected = false;  // the screen was touched
        frames();
        EXPECT_TRUE(shows(touch));
        EXPECT_EQ(panel->imagenTactil->sprite.reference(), row.touch);

        input->scriptedKey("J", true);  // back to the keys (the manager says so on a key)
        manager->gamepadConnected = true;
        frames();
        input->scriptedKey("J", false);
        frames();
        EXPECT_TRUE(shows(keys));
        heroTo(kAway);
        seconds(kPromptShown);
        x += 10;
    }
}

TEST_F(TutorialTest, AnUnknownKindSaysSo) {
    tutorialManager* odd = detector("dash", 50);
    odd->itemType = static_cast<ItemType>(7);
    platform::clearLog();
    frames();
    EXPECT_TRUE(platform::logContains("Tipo no reconocido."));
    heroTo(50);
    EXPECT_FALSE(panel->dash) << "and asks for nothing";
}

TEST_F(TutorialTest, AButtonClicksExceptRightAfterAScreenSelectedIt) {
    platform::Entity* e = world->createEntity("Button");
    auto* sound = e->addComponent<platform::AudioSource>();
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = "click";
    clip->samples.assign(44100, 0.0f);  // a second: still playing when it is looked at
    sound->clip = clip;
    auto* click = e->addComponent<quimby::buttonGo>();
    ASSERT_EQ(click->audio.get(), sound);
    manager->selectedButton = true;  // the screen selected its first button itself
    click->selectedGo();
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_FALSE(manager->selectedButton);
    click->selectedGo();  // the player's own move
    EXPECT_TRUE(sound->isPlaying());
    sound->stop();
    platform::clearLog();
    click->audioGo();
    EXPECT_TRUE(platform::logContains("dale"));
    EXPECT_TRUE(sound->isPlaying());
}

}  // namespace
