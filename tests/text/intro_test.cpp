// The intro and its credits: the menu preloaded and held until the story ends, the credits'
// time limits and skip, where the menu opens after them, a panel's entrance on each showing,
// the transition's sounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/gameMANAGEMENT.h"
#include "game_world.h"
#include "platform/animation/animation_set.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/content.h"
#include "platform/core/log.h"
#include "platform/core/scene_info.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "text/animInicioMenu.h"
#include "text/creditsManager.h"
#include "text/doTheIntro.h"
#include "text/transiciones.h"

namespace {

using quimby::creditsManager;

constexpr double kFrame = 0.02;
constexpr int kMenu = 1;
constexpr int kCredits = 2;
constexpr int kAfterOutro = 3;

// A world over a small content of four empty scenes (build indexes 0 to 3) with the Cancel
// action on Escape, the manager kept across loads, in the credits scene.
class IntroFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogEcho(false);
        world = gametest::makeGameWorld(
            std::make_shared<platform::Content>(QUIMBY_SOURCE_DIR "/tests/text/intro_content"));
        world->addSystem<platform::AnimatorSystem>();
        manager = gametest::addNewGameManager(*world);
        input = world->system<platform::InputSystem>();
        world->loadSceneNow(kCredits);
    }
    void TearDown() override {
        world.reset();
        platform::setLogEcho(true);
    }

    void frames(int count) { gametest::stepFrames(*world, count, kFrame); }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    int scene() const { return world->activeScene().buildIndex; }

    // The panel controller: "rest" by default, "activaAnimMenu", and "closed" on Start.
    platform::Animator* addAnimator(platform::Entity* e) {
        auto* a = e->addComponent<platform::Animator>();
        a->controller = platform::loadAnimationSet(world->content(), "anim/panel.controller.json");
        a->setController(a->controller);  // an active entity's animator woke without it
        return a;
    }
    creditsManager* addCredits(bool intro, bool outro) {
        platform::Entity* e = world->createEntity("Creditos");
        auto* c = e->addComponent<creditsManager>();
        c->intro = intro;
        c->outro = outro;
        c->transition1 = addAnimator(world->createEntity("Transicion"));
        return c;
    }

    std::unique_ptr<platform::World> world;
    quimby::gameMANAGEMENT* manager = nullptr;
    platform::InputSystem* input = nullptr;
};

struct Roll {
    const char* name;
    bool intro;
    bool outro;
    double length;  // seconds before it leaves by itself
    int next;       // build index it loads
    int menuLoader, botonVuelvo, dondeAndo;
};

const Roll kRolls[] = {
    {"after the intro: world 1's list", true, false, 113, kMenu, 1, 1, 2},
    {"after the outro: the scene after it", false, true, 86, kAfterOutro, 0, 0, 0},
    {"from the menu: its title page", false, false, 113, kMenu, 0, 0, 0},
};

void expectHandOver(const quimby::gameMANAGEMENT& gm, const Roll& row) {
    EXPECT_EQ(gm.menuLoader, row.menuLoader);
    EXPECT_EQ(gm.botonVuelvo, row.botonVuelvo);
    EXPECT_EQ(gm.dondeAndo, row.dondeAndo);
    EXPECT_TRUE(gm.animVolver);
    EXPECT_TRUE(gm.selectedButton);
}

TEST_F(IntroFixture, CreditsLeaveWhenTheirTimeIsUp) {
    for (const Roll& row : kRolls) {
        SCOPED_TRACE(row.name);
        world->loadSceneNow(kCredits);
        manager->menuLoader = manager->botonVuelvo = manager->dondeAndo = 7;
        manager->animVolver = manager->selectedButton = false;
        creditsManager* credits = addCredits(row.intro, row.outro);
        platform::Animator* transition = credits->transition1.get();

        seconds(row.length - 0.1);
        EXPECT_EQ(scene(), kCredits);
        EXPECT_EQ(manager->menuLoader, 7) << "nothing handed over before the time is up";
        EXPECT_TRUE(transition->isInState("rest"));
        seconds(0.2);  // past the limit: the screen closes, the menu is told where to open
        EXPECT_TRUE(transition->isInState("closed"));
        expectHandOver(*manager, row);
        EXPECT_EQ(scene(), kCredits) << "the next scene waits for the transition";
        seconds(0.8);
        EXPECT_EQ(scene(), kCredits);
        seconds(0.2);
        EXPECT_EQ(scene(), row.next);
        EXPECT_FALSE(input->action("Cancel").enabled()) << "the skip goes with the credits";
    }
}

TEST_F(IntroFixture, HoldingCancelSkipsTheCreditsAtOnce) {
    for (const Roll& row : kRolls) {
        SCOPED_TRACE(row.name);
        world->loadSceneNow(kCredits);
        manager->menuLoader = manager->botonVuelvo = manager->dondeAndo = 7;
        creditsManager* credits = addCredits(row.intro, row.outro);
        seconds(3);
        EXPECT_TRUE(input->action("Cancel").enabled());
        input->scriptedKey("Escape", true);
        frames(1);
        EXPECT_TRUE(credits->transition1->isInState("closed"));
        expectHandOver(*manager, row);
        // Held on: every frame asks again, and the first request's load still comes 1 s later.
        seconds(0.96);
        EXPECT_EQ(scene(), kCredits);
        frames(2);
        EXPECT_EQ(scene(), row.next);
        input->scriptedKey("Escape", false);
        frames(1);
    }
}

TEST_F(IntroFixture, TheIntroHoldsTheLoadedMenuUntilItsStoryEnds) {
    platform::Entity* e = world->createEntity("Intro");
    auto* intro = e->addComponent<quimby::doTheIntro>();
    intro->Sonido();  // without a sound source: nothing
    seconds(5);
    ASSERT_TRUE(intro->asyncLoad);
    EXPECT_FLOAT_EQ(intro->asyncLoad->progress(), 0.9f);
    EXPECT_FALSE(intro->asyncLoad->allowSceneActivation);
    EXPECT_EQ(scene(), kCredits) << "the menu waits behind the story";
    EXPECT_TRUE(platform::application().cursorLocked);
    intro->dalePaso();
    frames(2);
    EXPECT_EQ(scene(), kMenu);
}

TEST_F(IntroFixture, APanelReplaysItsEntranceOnEveryShowingButTheFirst) {
    platform::Entity* panel = world->createEntity("Panel");
    panel->setActive(false);
    platform::Animator* a = addAnimator(panel);
    a->keepStateOnDisable = true;  // so only the component puts it back to the start
    auto* entrance = panel->addComponent<quimby::animInicioMenu>();
    panel->setActive(true);  // first showing: before its start
    frames(3);
    EXPECT_EQ(entrance->anim.get(), a);
    EXPECT_TRUE(a->isInState("rest"));
    for (int showing = 2; showing <= 3; ++showing) {
        SCOPED_TRACE(showing);
        panel->setActive(false);
        frames(1);
        panel->setActive(true);
        EXPECT_TRUE(a->isInState("activaAnimMenu"));
        EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
        seconds(0.5);
        EXPECT_NEAR(a->normalizedTime(), 0.5, 0.03);  // shown again halfway: from the start
    }
}

TEST_F(IntroFixture, TheTransitionPlaysItsClosingAndOpeningSounds) {
    platform::Entity* e = world->createEntity("Transicion");
    auto* source = e->addComponent<platform::AudioSource>();
    source->playOnAwake = false;
    auto* sounds = e->addComponent<quimby::transiciones>();
    const platform::ClipPtr in = std::make_shared<platform::AudioClip>();
    const platform::ClipPtr out = std::make_shared<platform::AudioClip>();
    sounds->clip = {in, out};
    frames(1);
    ASSERT_EQ(sounds->audio.get(), source);
    sounds->entra();
    EXPECT_EQ(source->clip, in);
    sounds->sale();
    EXPECT_EQ(source->clip, out);
}

}  // namespace
