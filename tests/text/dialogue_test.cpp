// A talking character: what its typewriter shows step by step, and how the hero's range, the
// talk key, the on-screen button and the pause open and close its bubbles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "camera/lightFollow.h"
#include "core/gameMANAGEMENT.h"
#include "game_world.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/template_asset.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "player/PlayerMovement.h"
#include "text/bubbleAnimation.h"
#include "text/dialogoLogic.h"

namespace {

using quimby::dialogoLogic;

// Types a whole line, one step at a time, as the bubble would show it after each step.
std::vector<std::string> typed(const std::string& line) {
    // Collects a copy of the text after each step. typeStep() adds the next piece to text and
    // returns the index to continue from.
    std::vector<std::string> shown;
    std::string text;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t next = dialogoLogic::typeStep(line, i, text);
        if (next <= i) break;  // never stands still
        i = next;
        shown.push_back(text);
    }
    return shown;
}

// Every "<" shown has its ">": no half-typed markup at any moment.
bool noOpenMarkup(const std::string& text) {
    // A '<' with no later '>' counts as open even when it is meant as a plain character, as in
    // "a<b".
    for (std::size_t i = text.find('<'); i != std::string::npos; i = text.find('<', i + 1))
        if (text.find('>', i) == std::string::npos) return false;
    return true;
}

struct Line {
    const char* name;
    std::string line;
    std::size_t steps;   // one voice blip each
    std::string result;  // the bubble's text at the end
};

// A whole tag is one step: the colour row takes the opening tag, H, i and the closing tag, 4 in
// all. The row with letters of several bytes is 9 bytes long but takes 6 steps, as two of its
// letters take 2 and 3 bytes.
const Line kLines[] = {
    {"ten plain characters, ten steps", "Hola amigo", 10, "Hola amigo"},
    {"a colour tag at the start goes whole", "<color=#f00>Hi</color>", 4, "<color=#f00>Hi</color>"},
    {"a size tag in the middle", "a<size=2>b</size>", 4, "a<size=2>b</size>"},
    {"backslash-n is a line break in one step", "one\\ntwo", 7, "one\ntwo"},
    {"a backslash not followed by n is a character", "a\\b", 3, "a\\b"},
    {"a backslash at the very end is a character", "ab\\", 3, "ab\\"},
    {"a real line break is a character", "a\nb", 3, "a\nb"},
    {"an unclosed < is a plain character", "a<b", 3, "a<b"},
    {"a letter of several bytes is one step", "ni\xc3\xb1o \xe7\x8c\xab", 6,
     "ni\xc3\xb1o \xe7\x8c\xab"},
    {"an empty line takes no step", "", 0, ""},
};

TEST(Typewriter, StepsOfLines) {
    for (const Line& row : kLines) {
        SCOPED_TRACE(row.name);
        const std::vector<std::string> shown = typed(row.line);
        EXPECT_EQ(shown.size(), row.steps);
        // The empty line gives no steps, and back() on an empty vector is undefined.
        EXPECT_EQ(shown.empty() ? std::string() : shown.back(), row.result);
        // Rows with a lone '<' are left out, since noOpenMarkup() would reject them although their
        // text is right.
        if (row.line.find('<') != std::string::npos && row.line.find('>') != std::string::npos) {
            for (const std::string& s : shown) EXPECT_TRUE(noOpenMarkup(s)) << s;
        }
    }
}

// A talker from the shipped template at x = kTalkerX and the hero on the ground far from it.
class DialogueTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.02;
    static constexpr float kTalkerX = 10;
    static constexpr float kAway = 0;

    void SetUp() override {
        platform::setLogEcho(false);
        world = gametest::makeGameWorld();
        world->addSystem<platform::AnimatorSystem>();
        manager = gametest::addDormantManager(*world);
        gametest::addBlock(*world, {0, -0.5f}, {200, 1});
        hero = gametest::addHero(*world, {kAway, 0.5f});
        talkerEntity = world->instantiate(
            platform::loadTemplate(*world, "templates/text/talker.json"), {kTalkerX, 0.7f});
        talker = talkerEntity->getComponent<dialogoLogic>();
        input = world->system<platform::InputSystem>();
        frames(2);
    }
    void TearDown() override {
        // The world goes first, while echoing is still off, so whatever it logs as it is destroyed
        // is not echoed.
        world.reset();
        platform::setLogEcho(true);
    }

    void frames(int count = 1) { gametest::stepFrames(*world, count, kFrame); }
    // Adds a half to round to the nearest frame: 0.3 / 0.02 may land just under 15 and would be
    // cut to 14.
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    // Moves the hero in one jump, then runs three frames for the talker to notice and react.
    void heroTo(float x) {
        hero->entity().setPosition({x, 0.5f});
        frames(3);
    }
    // One frame down and one frame up, so two calls in a row are two separate presses. Each call
    // moves the clock on by 0.04 s.
    void press() {
        input->scriptedKey("E", true);
        frames();
        input->scriptedKey("E", false);
        frames();
    }
    std::string shown() const { return talker->texto->text; }
    platform::Entity* mini() const { return talker->bocadilloPequeno.get(); }
    platform::Entity* grande() const { return talker->bocadilloGrande.get(); }
    void say(const std::string& line) { talker->textoCompleto = line; }

    // Owns everything the pointers below refer to; they dangle once TearDown resets it.
    std::unique_ptr<platform::World> world;
    quimby::gameMANAGEMENT* manager = nullptr;
    quimby::PlayerMovement* hero = nullptr;
    platform::Entity* talkerEntity = nullptr;
    dialogoLogic* talker = nullptr;
    platform::InputSystem* input = nullptr;
};

TEST_F(DialogueTest, AtStartTheLineIsTheWidgetsAndBothBubblesAreHidden) {
    EXPECT_EQ(talker->textoCompleto, "Hello there!");  // the template's widget text
    // The component has taken the widget's text as its line and emptied the widget, ready for
    // typing.
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(mini()->activeSelf());
    EXPECT_FALSE(grande()->activeSelf());
    EXPECT_TRUE(talker->animMini && talker->animGrande);
    EXPECT_TRUE(input->action(talker->charlar).enabled());
}

TEST_F(DialogueTest, InRangeTheSmallBubbleAndTheTalkButtonShow) {
    heroTo(kTalkerX);
    EXPECT_TRUE(talker->enRango);
    EXPECT_TRUE(mini()->activeSelf());
    EXPECT_TRUE(talker->animMini->isInState(quimby::bubbleAnimation::kMini));
    // Set by being in range alone: no conversation has opened yet, as the next check shows.
    EXPECT_TRUE(hero->dialogando);
    EXPECT_FALSE(talker->charlando);
    heroTo(kAway);
    EXPECT_FALSE(talker->enRango);
    EXPECT_FALSE(hero->dialogando);
    // Leaving without having talked plays the small bubble's closing animation.
    EXPECT_TRUE(mini()->activeSelf());
    EXPECT_TRUE(talker->animMini->isInState(quimby::bubbleAnimation::kMiniVuelve));
}

TEST_F(DialogueTest, TenCharactersTakeOneSecondAndTheBackgroundGrowsWithThem) {
    manager->gamepadConnected = true;
    say("Hola amigo");
    heroTo(kTalkerX);
    // Not press(), which runs a second frame: the checks below are about the very frame in which
    // the key goes down.
    input->scriptedKey("E", true);
    frames();
    input->scriptedKey("E", false);
    EXPECT_TRUE(talker->charlando && talker->dentroDeTexto);
    EXPECT_FALSE(mini()->activeSelf());
    EXPECT_TRUE(grande()->activeSelf());
    EXPECT_EQ(shown(), "H");  // the first step comes with the opening
    // Steps come 0.1 s apart after the first, so 0.5 s gives 1 + 5 = 6 characters and 0.4 s more
    // gives all 10.
    seconds(0.5);
    EXPECT_EQ(shown(), "Hola a");
    const float halfWidth = talker->bocadilloFondo->size.x;
    seconds(0.4);
    EXPECT_EQ(shown(), "Hola amigo");
    frames();
    EXPECT_GT(talker->bocadilloFondo->size.x, halfWidth);
    // The background is the scaled text plus the padding.
    EXPECT_NEAR(talker->bocadilloFondo->size.x,
                talker->texto->renderedWidth() * talker->escalaTexto + talker->padding.x, 1e-4);
    seconds(1);
    EXPECT_EQ(shown(), "Hola amigo");  // then it stays in full
    press();
    EXPECT_FALSE(talker->charlando);
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(mini()->activeSelf());  // still in range: the small bubble again
    EXPECT_TRUE(talker->animGrande->isInState(quimby::bubbleAnimation::kGrandeVuelve));
}

TEST_F(DialogueTest, ALineStartingWithAColourTagNeverShowsMarkup) {
    manager->gamepadConnected = true;
    say("<color=#c0392b>Hi!</color> there");
    heroTo(kTalkerX);
    press();
    // 100 frames are 2 s, enough for the line's 11 steps: two tags, the three characters of "Hi!"
    // and the six of " there".
    for (int i = 0; i < 100; ++i) {
        frames();
        ASSERT_TRUE(noOpenMarkup(shown())) << shown();
    }
    EXPECT_EQ(shown(), "<color=#c0392b>Hi!</color> there");
}

TEST_F(DialogueTest, WhilePausedNoConversationOpensOrCloses) {
    manager->gamepadConnected = true;
    heroTo(kTalkerX);
    // A press made while paused must be dropped, not kept: if it took effect later, the next press
    // would close the bubble instead of opening it.
    world->time().timeScale = 0;
    press();
    EXPECT_FALSE(talker->charlando);
    world->time().timeScale = 1;
    press();
    EXPECT_TRUE(talker->charlando);
    world->time().timeScale = 0;
    press();
    EXPECT_TRUE(talker->charlando);
    world->time().timeScale = 1;
    press();
    EXPECT_FALSE(talker->charlando);
}

TEST_F(DialogueTest, TheOnScreenButtonOpensOnItsFirstPressAndClosesOnItsSecond) {
    manager->gamepadConnected = false;
    heroTo(kTalkerX);
    hero->botonRobotizadoUI = true;  // held down for a while: one flip only
    frames(20);
    EXPECT_TRUE(talker->hablo);
    EXPECT_TRUE(talker->charlando);
    // The release has to be seen, or the second press would be part of the same long hold; letting
    // go changes nothing by itself.
    hero->botonRobotizadoUI = false;
    frames(5);
    EXPECT_TRUE(talker->charlando);
    hero->botonRobotizadoUI = true;
    frames(20);
    EXPECT_FALSE(talker->hablo);
    EXPECT_FALSE(talker->charlando);
}

TEST_F(DialogueTest, ClosingAndReopeningAtOnceRestartsTheLineAndTypesItOnce) {
    manager->gamepadConnected = true;
    say("abcdefghij");
    heroTo(kTalkerX);
    press();
    // press() has already run two frames, so this ends about 0.42 s after the opening: 1 + 4 = 5
    // characters.
    seconds(0.4);
    ASSERT_EQ(shown(), "abcde");
    // Called directly with no frame in between, so a first typewriter that was not stopped would
    // go on beside the new one.
    talker->dejarDeConversar();
    talker->conversar();
    EXPECT_EQ(shown(), "a");
    // One typewriter: the line only ever grows, a step at a time, never two copies in turn.
    std::string before = shown();
    for (int i = 0; i < 100; ++i) {
        frames();
        ASSERT_GE(shown().size(), before.size()) << shown();
        ASSERT_LE(shown().size(), before.size() + 1) << shown();
        before = shown();
    }
    EXPECT_EQ(shown(), "abcdefghij");
}

TEST_F(DialogueTest, WalkingAwayMidLineClosesAtOnceAndTheNextVisitStartsAgain) {
    manager->gamepadConnected = true;
    say("abcdefghij");
    heroTo(kTalkerX);
    press();
    // Leaves 4 of the 10 letters shown. The other 6 would need about 0.6 s, so the full second
    // waited below would reveal a typewriter still running.
    seconds(0.3);
    heroTo(kAway);
    EXPECT_FALSE(talker->charlando);
    EXPECT_FALSE(talker->dentroDeTexto);
    EXPECT_FALSE(mini()->activeSelf());  // a conversation was open: the small bubble goes
    EXPECT_EQ(shown(), "");
    seconds(1);
    EXPECT_EQ(shown(), "");  // the old typewriter is gone for good
    heroTo(kTalkerX);
    press();
    // press() lasts 0.04 s, less than one 0.1 s step, so the line has only just begun; the check
    // leaves room for a second letter.
    EXPECT_EQ(shown().substr(0, 1), "a");
    EXPECT_LE(shown().size(), 2u);
}

TEST_F(DialogueTest, ALightCompanionInTheSameAreaIsTakenInTheSameFrame) {
    auto* light = world->instantiate(
        platform::loadTemplate(*world, "templates/camera/light_companion.json"), {kTalkerX, 0.5f});
    frames(2);
    // Moves the hero without heroTo(), which runs three frames: the loop must stop at the first
    // frame in range, so that the light is checked in that same frame. The limit of 10 ends the
    // loop if range is never reached.
    hero->entity().setPosition({kTalkerX, 0.5f});
    for (int i = 0; i < 10 && !talker->enRango; ++i) frames();
    EXPECT_TRUE(talker->enRango);
    EXPECT_TRUE(light->getComponent<quimby::lightFollow>()->cogido);
    EXPECT_TRUE(hero->playerLuce && hero->dialogando);
}

}  // namespace
