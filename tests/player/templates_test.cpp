// The level-interface templates and the camera rig load, and their references are wired.
#include <string>

#include "abilities/jumpTimer.h"
#include "beat_fixture.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/camera_confiner.h"
#include "platform/render/camera_noise.h"
#include "platform/render/virtual_camera.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_button.h"
#include "platform/ui/text.h"
#include "player/botonesPocket.h"
#include "player/characterCreator.h"
#include "player/deathCounter.h"

namespace beattest {
namespace {

class TemplatesTest : public BeatTest {
  protected:
    platform::Entity* spawn(const std::string& path) {
        // The template is loaded into the same world that then places it, so a test can find its
        // parts through the world by type, tag or name.
        return world->instantiate(platform::loadTemplate(*world, path), {0, 0});
    }
};

TEST_F(TemplatesTest, EveryTemplateLoads) {
    // The animators have to be driven for the log checks at the end to mean something, so their
    // system is added before any frame runs.
    world->addSystem<platform::AnimatorSystem>();
    for (const char* path :
         {"templates/ui/pocket_canvas.json", "templates/ui/flight_indicators.json",
          "templates/ui/beat_display.json", "templates/ui/beat_marks.json",
          "templates/ui/death_counter.json", "templates/ui/death_transition.json",
          "templates/ui/level_ui.json", "templates/camera_rig.json"}) {
        SCOPED_TRACE(path);
        platform::Entity* root = nullptr;
        // A template that throws leaves root null. Neither check stops the loop, so one run names
        // each template that fails.
        EXPECT_NO_THROW(root = spawn(path));
        EXPECT_NE(root, nullptr);
    }
    // The eight templates now share one world, so these frames also run their components side by
    // side.
    EXPECT_NO_THROW(frames(3));
    // These two problems are looked for in the log, because an animator that reports them need not
    // throw.
    EXPECT_FALSE(platform::logContains("cannot animate"));
    EXPECT_FALSE(platform::logContains("no parameter"));
}

TEST_F(TemplatesTest, DeathCounterShowsTheVisitsSkull) {
    // The count is set before the template is spawned, so the counter finds 12 from its first
    // frame on.
    manager->muertes = 12;
    spawn("templates/ui/death_counter.json");
    frames();
    auto* counter = world->findFirst<quimby::deathCounter>();
    ASSERT_NE(counter, nullptr);
    // This must stop the test on failure, since the last check indexes the list.
    ASSERT_EQ(counter->calaveraSprites.size(), 6u);
    EXPECT_EQ(counter->contadorMuertes->text, "12");
    // Twelve deaths pick the second of the six pictures.
    EXPECT_EQ(counter->calavera->sprite, counter->calaveraSprites[1]);
}

TEST_F(TemplatesTest, DeathTransitionIsFoundByItsTag) {
    spawn("templates/ui/death_transition.json");
    platform::Entity* screen = world->findWithTag("transMuerte");
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->getComponent<platform::Animator>(), nullptr);
}

TEST_F(TemplatesTest, PocketButtonsCoverTheThreeFlagsAndSayWhenUnwired) {
    spawn("templates/ui/pocket_canvas.json");
    frames();
    const auto buttons = world->findAll<quimby::botonesPocket>();
    // Exactly three are needed before indexing 0 to 2. The checks that follow also rely on
    // findAll() giving the buttons in a steady order: flight, dash, robot.
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->botonAccionar, quimby::accion::Vuelo);
    EXPECT_EQ(buttons[1]->botonAccionar, quimby::accion::Dash);
    EXPECT_EQ(buttons[2]->botonAccionar, quimby::accion::Robotizado);
    // No hero is made in this test, so the button has no player. A press must then end in a log
    // line that names the component and its entity, 'Fly'.
    buttons[0]->getComponent<platform::PointerButton>()->pointerDown({});
    EXPECT_TRUE(platform::logContains("botonesPocket on 'Fly': player is empty"));
}

TEST_F(TemplatesTest, PlacedHeroIsLinkedToTheLevelInterface) {
    makeHero();
    spawn("templates/ui/level_ui.json");
    world->createEntity("Creator")->addComponent<quimby::characterCreator>();
    // The hero, the interface and the creator are all in the world before the first frame, because
    // the references are looked up only once frames run.
    frames();
    ASSERT_NE(hero->pocketCanvas.get(), nullptr);
    EXPECT_EQ(hero->pocketCanvas->name(), "pocketCanvas");
    EXPECT_NE(hero->joystick.get(), nullptr);
    EXPECT_EQ(hero->botonY->entity().name(), "BotonY");
    EXPECT_EQ(hero->botonX->entity().name(), "BotonX");
    EXPECT_EQ(hero->animFallTime->entity().name(), "FlightTime");
    EXPECT_EQ(hero->animDasheoUI->entity().name(), "DashReady");
    for (auto* button : world->findAll<quimby::botonesPocket>(true))
        EXPECT_EQ(button->player.get(), hero);
    // The press goes the whole way from the pointer through the button to the hero. Down must set
    // the flag and up must clear it again; a button that only sets it would pass the first check
    // and fail the second.
    platform::Entity* fly = world->findByName("Fly");
    fly->getComponent<platform::PointerButton>()->pointerDown({});
    EXPECT_TRUE(hero->botonVueloUI);
    fly->getComponent<platform::PointerButton>()->pointerUp({});
    EXPECT_FALSE(hero->botonVueloUI);
}

TEST_F(TemplatesTest, BeatDisplayCountsDown) {
    spawn("templates/ui/beat_display.json");
    frames();
    auto* timer = world->findFirst<quimby::jumpTimer>();
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->punto && timer->punto2 && timer->punto3 && timer->puntoImage3);
    // At 0.75 the first and third points are on and the second is off, a mixed pattern that a
    // display stuck fully on or fully off cannot match.
    until(0.75);
    EXPECT_TRUE(timer->punto->activeSelf());
    EXPECT_FALSE(timer->punto2->activeSelf());
    EXPECT_TRUE(timer->punto3->activeSelf());
}

TEST_F(TemplatesTest, CameraRigHasAMainCameraAndAShakableFollowCamera) {
    spawn("templates/camera_rig.json");
    platform::Entity* main = world->findWithTag("MainCamera");
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main->getComponent<platform::Camera>(), nullptr);
    auto* follow = world->findFirst<platform::VirtualCamera>();
    ASSERT_NE(follow, nullptr);
    // The confiner and the noise are asked for through the virtual camera, so they must sit on its
    // own entity and not on the main camera.
    EXPECT_NE(follow->getComponent<platform::CameraConfiner>(), nullptr);
    EXPECT_NE(follow->getComponent<platform::CameraNoise>(), nullptr);
}

}  // namespace
}  // namespace beattest
