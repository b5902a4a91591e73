// The lever that shots flip and the electric switch that shots light.
#include <string>
#include <vector>

#include "case_names.h"
#include "keys_fixture.h"
#include "level/activaElectricoLogic.h"
#include "level/activeMe.h"
#include "level/palancaElectronica.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"

namespace leveltest {
namespace {

using nlohmann::json;
using quimby::palancaElectronica;

// Loads shipped templates with a few fields replaced and calls onTriggerEnter directly, so no shot
// has to fly.
class LeverTest : public LevelObjectsTest {
  protected:
    palancaElectronica* lever = nullptr;

    // Two gates in group 0 and one in group 1.
    void loadLever() {
        // The lists name entities of this same scene by the names given to placed(), and these are
        // resolved to their animators on loading.
        load(
            {placed("gateA", "lever_gate"), placed("gateB", "lever_gate"),
             placed("gateC", "lever_gate"),
             placed("lever", "lever",
                    {{"palancaElectronica",
                      {{"animacionesCero", {"gateA", "gateB"}}, {"animacionesUno", {"gateC"}}}}})});
        lever = component<palancaElectronica>("lever");
        ASSERT_TRUE(lever);
        frames();  // the trigger of group 1 is taken in the animators' step
    }
    std::string state(const char* gate) const {
        return std::string(component<platform::Animator>(gate)->currentStateName());
    }
    // Answers 0 only for the lever's first sprite, and 1 for anything else.
    int picture() const {
        return lever->spritePersonal->sprite == lever->spritesPalanca[0] ? 0 : 1;
    }
};

// The two groups are always in opposite states. Each shot swaps them, so two shots bring back the
// start.
TEST_F(LeverTest, EachShotFlipsBothGroupsAndThePicture) {
    loadLever();
    struct Step {
        const char* groupCero;
        const char* groupUno;
        int picture;
    };
    const std::vector<Step> steps = {{"animCero", "animUno", 0},  // at the start
                                     {"animUno", "animCero", 1},
                                     {"animCero", "animUno", 0},
                                     {"animUno", "animCero", 1}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("after " + std::to_string(i) + " shots");
        // Round 0 fires nothing and checks the starting state. Round i is then the state after i
        // shots, as the trace says.
        if (i > 0) lever->onTriggerEnter(shot());
        frames();
        EXPECT_EQ(state("gateA"), steps[i].groupCero);
        EXPECT_EQ(state("gateB"), steps[i].groupCero);
        EXPECT_EQ(state("gateC"), steps[i].groupUno);
        EXPECT_EQ(picture(), steps[i].picture);
    }
}

TEST_F(LeverTest, TheHeroAndOtherBodiesDoNotFlipIt) {
    loadLever();
    lever->onTriggerEnter(hero());
    lever->onTriggerEnter(stone());
    frames();
    EXPECT_EQ(state("gateA"), "animCero");
    EXPECT_EQ(state("gateC"), "animUno");
    EXPECT_EQ(picture(), 0);
}

// The scene has two straight wires, one curve and a gate held by its own scripted action, which
// the switch starts last.
class SwitchTest : public LevelObjectsTest {
  protected:
    quimby::activaElectricoLogic* electric = nullptr;

    void loadSwitch() {
        load({placed("wire1", "wire_straight"), placed("wire2", "wire_straight"),
              placed("curve", "wire_curve"), placed("gate", "powered_gate"),
              placed("switch", "electric_switch",
                     {{"activaElectricoLogic",
                       {{"lineasRectas", {"wire1", "wire2"}},
                        {"lineasCurvas", {"curve"}},
                        {"activa", {"gate"}}}}})});
        electric = component<quimby::activaElectricoLogic>("switch");
        ASSERT_TRUE(electric);
    }
    // The index selects the lit picture: 0 for straight wires and 1 for curves. The pointers must
    // be the same, so an unlit wire gives false.
    bool lit(const char* wire, std::size_t sprite) const {
        return component<platform::SpriteRenderer>(wire)->sprite ==
               electric->spritesActivos[sprite];
    }
    float gateSpeed() const { return component<platform::Animator>("gate")->speed(); }
};

// The shot sets the flag and the animation at once, the wires light at 0.2 s, and the gate starts
// by 0.3 s. The check at 0.18 s shows that the wires do wait.
TEST_F(SwitchTest, AShotLightsItsWiresThenStartsItsActions) {
    loadSwitch();
    EXPECT_EQ(gateSpeed(), 0);  // the scripted action holds its animation
    electric->onTriggerEnter(shot());
    EXPECT_TRUE(electric->activado);
    EXPECT_TRUE(electric->anim->isInState(quimby::activaElectricoLogic::kActivado));
    seconds(0.18);
    EXPECT_FALSE(lit("wire1", 0));
    seconds(0.02);  // 0.2 s
    EXPECT_TRUE(lit("wire1", 0));
    EXPECT_TRUE(lit("wire2", 0));
    EXPECT_TRUE(lit("curve", 1));
    EXPECT_EQ(gateSpeed(), 0);
    seconds(0.1);  // 0.3 s
    EXPECT_EQ(gateSpeed(), 1);
}

TEST_F(SwitchTest, ItLightsOnceAndOnlyForShots) {
    loadSwitch();
    electric->onTriggerEnter(hero());
    electric->onTriggerEnter(stone());
    seconds(1);
    EXPECT_FALSE(electric->activado);
    EXPECT_FALSE(lit("wire1", 0));
    EXPECT_EQ(gateSpeed(), 0);

    electric->onTriggerEnter(shot());
    seconds(0.5);
    // A speed that is neither held nor normal. If the second shot started the gate again, this
    // would turn into 1.
    component<platform::Animator>("gate")->setSpeed(0.25f);
    electric->onTriggerEnter(shot());  // a second shot schedules nothing more
    seconds(1);
    EXPECT_EQ(gateSpeed(), 0.25f);
}

// The switch has no wires here and the lever only one group, so this also shows that empty lists
// do not hold up the rest. Both calls come before any frame runs.
TEST_F(SwitchTest, OneShotThroughALeverAndASwitchInTheSameFrameWorksBoth) {
    load({placed("gate", "lever_gate"), placed("powered", "powered_gate"),
          placed("lever", "lever", {{"palancaElectronica", {{"animacionesCero", {"gate"}}}}}),
          placed("switch", "electric_switch",
                 {{"activaElectricoLogic", {{"activa", {"powered"}}}}})});
    auto* flip = component<palancaElectronica>("lever");
    electric = component<quimby::activaElectricoLogic>("switch");
    frames();
    flip->onTriggerEnter(shot());
    electric->onTriggerEnter(shot());
    seconds(0.3);
    EXPECT_EQ(std::string(component<platform::Animator>("gate")->currentStateName()), "animUno");
    EXPECT_EQ(component<platform::Animator>("powered")->speed(), 1);
}

struct ActionCase {
    const char* name;
    bool reversible;
    bool animar;
    float speedAtStart;  // 0: held
    // Whether activeMeAction sets the speed to 1. Otherwise it must leave the speed as it finds
    // it.
    bool callStarts;
};

class ActionTest : public LevelObjectsTest, public ::testing::WithParamInterface<ActionCase> {};

// The action is called directly, as a switch does, without the hero entering an area.
TEST_P(ActionTest, HeldUnlessReversibleAndStartedOnlyWhenItAnimates) {
    const ActionCase& c = GetParam();
    load({placed("gate", "powered_gate",
                 {{"activeMe", {{"reversible", c.reversible}, {"animar", c.animar}}}})});
    auto* action = component<quimby::activeMe>("gate");
    auto* animator = component<platform::Animator>("gate");
    EXPECT_EQ(animator->speed(), c.speedAtStart);
    // Half speed differs from both held and normal, so 1 afterwards means the call started the
    // animation and 0.5 means it did nothing. The reversible case begins at 1, where a start would
    // otherwise go unseen.
    animator->setSpeed(0.5f);
    action->activeMeAction();
    EXPECT_EQ(animator->speed(), c.callStarts ? 1.0f : 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ActionTest,
                         ::testing::Values(ActionCase{"held", false, true, 0, true},
                                           ActionCase{"notAnimated", false, false, 0, false},
                                           ActionCase{"reversible", true, true, 1, false}),
                         testsupport::caseNames([](const ActionCase& c) { return c.name; }));

}  // namespace
}  // namespace leveltest
