// Input that reaches the hero outside the plain cases: the stick's value from a script while
// the level's stick widget is linked (the hero then reads the widget), and a key tapped
// between two frames.
#include "hero_fixture.h"

#include "platform/render/sprite_renderer.h"
#include "platform/ui/on_screen_stick.h"

namespace herotest {
namespace {

class WithStickWidget : public HeroTest {
  protected:
    void SetUp() override {
        HeroTest::SetUp();
        hero->joystick = world->createEntity("Stick")->addComponent<platform::OnScreenStick>();
    }
};

TEST_F(WithStickWidget, AScriptedStickSteersAsAFingerOnTheWidgetWould) {
    struct Case {
        float stick;
        float speed;
    };
    standOnGround();
    for (const Case& c : {Case{1, 8}, Case{0.15f, 0}, Case{-0.25f, -8}, Case{0, 0}}) {
        SCOPED_TRACE(c.stick);
        input->scriptedStick(c.stick, 0);
        frames();
        EXPECT_FLOAT_EQ(hero->horizontal, c.speed / 8);
        EXPECT_FLOAT_EQ(body->velocity.x, c.speed);
    }
}

TEST_F(WithStickWidget, TheGliderReadsBothAxesOfAScriptedStick) {
    hero->robotizado = true;
    hero->planeando = true;
    body->gravityScale = 0;
    heroEntity->setPosition({0, 20});
    frames();
    input->scriptedStick(0, 0.8f);
    frames();
    EXPECT_NEAR(body->velocity.x, 0, 1e-3);
    EXPECT_NEAR(body->velocity.y, 8, 1e-3);
}

TEST_F(HeroTest, ADashKeyTappedBetweenTwoFramesAtTheTopOfAJumpDashes) {
    manager->gamepadConnected = true;  // the keyboard counts as a gamepad
    hero->sr = heroEntity->addComponent<platform::SpriteRenderer>();
    airborneAtTop();
    key("J", true);
    key("J", false);
    frames();
    EXPECT_TRUE(hero->isDashing);
    EXPECT_FLOAT_EQ(body->velocity.x, 15);
}

}  // namespace
}  // namespace herotest
