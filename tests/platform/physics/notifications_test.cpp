// Trigger and collision notifications: sequences, counts, leaves on removal, changes made
// inside a notification.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "case_names.h"
#include "physics_test_util.h"

namespace physics_test {
namespace {

using Events = std::vector<std::string>;

// Enter first, then one stay per step, then the leave: nothing else, nothing twice.
void expectEnterStaysExit(const Recorder& r, const std::string& kind, const std::string& other,
                          int minStays, int maxStays) {
    // The front and back checks need a first and a last event. A failed ASSERT returns from this
    // helper alone, so the calling test goes on.
    ASSERT_GE(r.events.size(), 2u);
    EXPECT_EQ(r.events.front(), kind + " enter " + other);
    EXPECT_EQ(r.events.back(), kind + " exit " + other);
    // Written as i + 1 < size so the unsigned arithmetic never goes below zero. The loop skips the
    // enter at the front and the exit at the back, so a second enter or an early exit in between
    // fails here.
    for (std::size_t i = 1; i + 1 < r.events.size(); ++i)
        EXPECT_EQ(r.events[i], kind + " stay " + other) << "event " << i;
    // All events but the enter and the exit: 22 events mean 20 stays.
    int stays = static_cast<int>(r.events.size()) - 2;
    EXPECT_GE(stays, minStays);
    EXPECT_LE(stays, maxStays);
}

TEST(Notifications, ABodyCrossingATriggerHearsEnterStaysAndExitOnBothSides) {
    PhysicsWorld w;
    // Overlap while |x - 5| < 1: 0.4 s at 5 units per second, about 20 steps.
    auto* mover = w.mover("Mover", {0, 0}, {1, 1}, {5, 0});
    // Two boxes of width 1 overlap while their centres are less than 0.5 + 0.5 apart, so the touch
    // runs from x = 4 to x = 6. The area has no body and stays where it is.
    auto* area = w.box("Area", {5, 0}, {1, 1}, std::nullopt, true);
    // At 0.1 units a step, 80 steps carry the mover to x = 8, well past the end of the overlap, so
    // the exit is recorded before the checks.
    w.steps(80);
    // A range rather than exactly 20, since the steps at either edge of the overlap may fall on
    // one side or the other.
    expectEnterStaysExit(recorderOf(mover), "trigger", "Area", 18, 21);
    expectEnterStaysExit(recorderOf(area), "trigger", "Mover", 18, 21);
    EXPECT_NEAR(bodyOf(mover).velocity.x, 5.0f, 1e-4f);  // a trigger pushes nothing
}

TEST(Notifications, ARestingBodyHearsOneCollisionEnterThenAStayEveryStep) {
    PhysicsWorld w;
    auto* boxEntity = w.box("Box", {0, 1}, {1, 1}, BodyType::Dynamic);
    // The ground's top is at -0.5 and the box's underside starts at 0.5, so the box falls one unit
    // before it lands and the enter comes from a real landing.
    w.box("Ground", {0, -1}, {10, 1});
    w.steps(100);  // long enough for the box to fall asleep
    Recorder& r = recorderOf(boxEntity);
    // A bounce, or falling asleep, that broke the contact would show here as an extra exit and
    // enter.
    EXPECT_EQ(r.changes(), Events{"collision enter Ground"});
    // Taken as a baseline because the number of steps before landing is not fixed; only the growth
    // over the next ten steps is compared. A sleeping body must still get one stay per step.
    int stays = r.count("collision stay Ground");
    w.steps(10);
    EXPECT_EQ(r.count("collision stay Ground"), stays + 10);
    EXPECT_EQ(r.changes(), Events{"collision enter Ground"});
}

// Three ways for a collider to leave the simulation. Only the first leaves the entity active and
// in place, which is why the test reverses that one alone.
enum class Removal { DisableCollider, DeactivateEntity, DestroyEntity };

// One combination of how the touch ends, what kind of touch it is and which side goes. The side
// that does not go is the one whose events are checked.
struct RemovalCase {
    Removal removal;
    bool trigger;      // the touching pair is a trigger overlap, else a resting contact
    bool removeMover;  // the moving body leaves, else the area or ground under it
};

class LeaveOnRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(LeaveOnRemoval, TheOtherSideHearsOneLeaveAndNothingAfter) {
    const RemovalCase c = GetParam();
    PhysicsWorld w;
    // In the contact case the mover's underside and the ground's top are both at y = 0, so they
    // touch from the start. In the trigger case the mover sits inside an area that spans -2.5 to
    // 1.5.
    auto* mover = w.box("Mover", {0, c.trigger ? 0.0f : 0.5f}, {1, 1}, BodyType::Dynamic);
    // Nothing holds a body up inside a trigger; with gravity it could fall out and be told of an
    // exit before the removal.
    if (c.trigger) bodyOf(mover).gravityScale = 0;
    auto* area = w.box("Area", {0, -0.5f}, {4, c.trigger ? 4.0f : 1.0f}, std::nullopt, c.trigger);
    w.steps(40);
    const std::string kind = c.trigger ? "trigger" : "collision";
    platform::Entity* removed = c.removeMover ? mover : area;
    platform::Entity* survivor = c.removeMover ? area : mover;
    // The name is copied now because the entity may be destroyed below, and the expected texts
    // still need it.
    const std::string other = removed->name();
    // The touch must have begun exactly once before the removal, or a later exit would prove
    // nothing.
    ASSERT_EQ(recorderOf(survivor).changes(), Events{kind + " enter " + other});

    switch (c.removal) {
        case Removal::DisableCollider:
            colliderOf(removed).setEnabled(false);
            break;
        case Removal::DeactivateEntity:
            removed->setActive(false);
            break;
        case Removal::DestroyEntity:
            w.world.destroy(removed);
            break;
    }
    // Several steps rather than one, so that a repeated leave or a stray stay has time to show.
    w.steps(5);
    Recorder& r = recorderOf(survivor);
    EXPECT_EQ(r.changes(), (Events{kind + " enter " + other, kind + " exit " + other}));
    // changes() drops the stays, so only the unfiltered list can show one that came after the
    // exit.
    EXPECT_EQ(r.events.back(), kind + " exit " + other) << "a stay after the leave";

    // Back again: one new enter.
    if (c.removal != Removal::DisableCollider) return;
    // The entity still exists in this case, so `removed` can be used again, and `r` still refers
    // to the survivor's recorder. The new enter has to be added to the old events, not replace
    // them.
    colliderOf(removed).setEnabled(true);
    w.steps(3);
    EXPECT_EQ(r.changes(), (Events{kind + " enter " + other, kind + " exit " + other,
                                   kind + " enter " + other}));
}

// Eight of the twelve combinations. Every kind of removal is tried on a trigger and on a contact,
// and on the mover as well as on the other side.
INSTANTIATE_TEST_SUITE_P(All, LeaveOnRemoval,
                         ::testing::Values(RemovalCase{Removal::DisableCollider, true, false},
                                           RemovalCase{Removal::DisableCollider, true, true},
                                           RemovalCase{Removal::DisableCollider, false, false},
                                           RemovalCase{Removal::DeactivateEntity, true, false},
                                           RemovalCase{Removal::DeactivateEntity, false, true},
                                           RemovalCase{Removal::DestroyEntity, true, true},
                                           RemovalCase{Removal::DestroyEntity, false, false},
                                           RemovalCase{Removal::DestroyEntity, false, true}),
                         testsupport::caseNames([](const RemovalCase& c) {
                             // Stands for the one value the two checks below do not name. A new
                             // Removal value needs its own check here, or its cases would carry
                             // the name of DestroyEntity.
                             const char* removal = "DestroyEntity";
                             if (c.removal == Removal::DisableCollider) removal = "DisableCollider";
                             if (c.removal == Removal::DeactivateEntity)
                                 removal = "DeactivateEntity";
                             return testsupport::describe(removal,
                                                          c.trigger ? "Trigger" : "Contact",
                                                          c.removeMover ? "OfMover" : "OfOther");
                         }));

// A touch needs a body on at least one side. Here the entity and its collider both stay put and
// only the body is switched off, which must still end the touch with an exit.
TEST(Notifications, ABodyLeavingItsRigidbodyBehindStopsTouching) {
    PhysicsWorld w;
    auto* mover = w.box("Mover", {0, 0}, {1, 1}, BodyType::Dynamic);
    bodyOf(mover).gravityScale = 0;
    auto* area = w.box("Area", {0, 0}, {3, 3}, std::nullopt, true);
    // The enter must be recorded while the body is still on; otherwise there would be no touch to
    // end.
    w.steps(3);
    bodyOf(mover).setEnabled(false);  // the collider stays, now static: static meets static
    w.steps(3);
    EXPECT_EQ(recorderOf(area).changes(), (Events{"trigger enter Mover", "trigger exit Mover"}));
}

// Does something drastic the first time it is told of a trigger.
class Meddler : public platform::Component {
  public:
    // Each act removes or moves one side of the touch from inside the handler that reports it,
    // while the physics step is still telling its events.
    enum class Act { DestroyOther, DisableOther, DestroySelf, DeactivateSelf, MoveOtherAway };
    Act act = Act::DestroyOther;
    bool done = false;

    void onTriggerEnter(platform::Collider& other) override {
        if (done) return;
        // Set before the act, so an enter that arrives during or after it finds the work done and
        // changes nothing more.
        done = true;
        switch (act) {
            case Act::DestroyOther:
                // `other` belongs to the entity being destroyed, so nothing may use it after this
                // call.
                world().destroy(&other.entity());
                break;
            case Act::DisableOther:
                other.setEnabled(false);
                break;
            case Act::DestroySelf:
                // This takes the component's own entity with it, so no member is read afterwards;
                // the function just ends.
                world().destroy(&entity());
                break;
            case Act::DeactivateSelf:
                entity().setActive(false);
                break;
            case Act::MoveOtherAway:
                // Far outside the 3 by 3 area. Both entities stay active with their colliders on,
                // so this exit has to come from the change of position alone.
                other.entity().setPosition({50, 50});
                break;
        }
    }
};

class ChangesInsideANotification : public ::testing::TestWithParam<Meddler::Act> {};

TEST_P(ChangesInsideANotification, AreSafeAndEndInOneLeave) {
    const Meddler::Act act = GetParam();
    PhysicsWorld w;
    auto* mover = w.mover("Mover", {0, 0}, {1, 1}, {0, 0});
    auto* area = w.box("Area", {0, 0}, {3, 3}, std::nullopt, true);
    // box() has already added a Recorder to the area, so the Meddler is its second component. The
    // act is set before the first step, in which the overlap is found.
    area->addComponent<Meddler>()->act = act;
    // A second component on the acting entity must be told as well, or not at all if gone.
    w.steps(5);
    // The area carries the Meddler, so when it removes itself only the mover's recorder can still
    // be read. With DestroySelf the mover must hear "trigger enter Area" and "trigger exit Area",
    // even though the area went during its own enter.
    bool selfGoes = act == Meddler::Act::DestroySelf || act == Meddler::Act::DeactivateSelf;
    platform::Entity* survivor = selfGoes ? mover : area;
    const std::string other = selfGoes ? "Area" : "Mover";
    EXPECT_EQ(recorderOf(survivor).changes(),
              (Events{"trigger enter " + other, "trigger exit " + other}));
}

INSTANTIATE_TEST_SUITE_P(All, ChangesInsideANotification,
                         ::testing::Values(Meddler::Act::DestroyOther, Meddler::Act::DisableOther,
                                           Meddler::Act::DestroySelf, Meddler::Act::DeactivateSelf,
                                           Meddler::Act::MoveOtherAway),
                         testsupport::caseNames([](Meddler::Act act) {
                             switch (act) {
                                 case Meddler::Act::DestroyOther:
                                     return "DestroyOther";
                                 case Meddler::Act::DisableOther:
                                     return "DisableOther";
                                 case Meddler::Act::DestroySelf:
                                     return "DestroySelf";
                                 case Meddler::Act::DeactivateSelf:
                                     return "DeactivateSelf";
                                 case Meddler::Act::MoveOtherAway:
                                     return "MoveOtherAway";
                             }
                             // Reached only by a value outside the enum, since each enumerator
                             // returns above.
                             return "";
                         }));

// Switches a collider off at the first enter it hears, of either kind.
class Switcher : public platform::Component {
  public:
    // Not owned. It may be the collider of the Switcher's own entity, and null means there is
    // nothing left to switch off.
    platform::Collider* target = nullptr;

    // Both kinds of enter share one target, so whichever is told first uses it up and the other
    // does nothing.
    void onTriggerEnter(platform::Collider&) override { act(); }
    void onCollisionEnter(const platform::Collision&) override { act(); }

  private:
    void act() {
        if (target) target->setEnabled(false);
        // Makes the switch work once; later enters find null and leave every collider as it is.
        target = nullptr;
    }
};

struct SameStepCase {
    const char* name;
    const char* switcher;  // the entity whose first enter switches a collider off
    const char* target;    // the entity whose collider goes
    bool areaFirst;        // the area is made before the wall (its touch is told first)
};

class TouchesOfOneStep : public ::testing::TestWithParam<SameStepCase> {};

// A body that comes to touch a trigger area and a wall in the same step: whatever the first
// enter's handler switches off, every touch of that step is still told to the sides still
// there, each as one enter and one leave, whichever touch is told first.
TEST_P(TouchesOfOneStep, AreAllToldWhateverTheFirstSwitchesOff) {
    const SameStepCase& c = GetParam();
    PhysicsWorld w;
    platform::Entity* area = nullptr;
    platform::Entity* wall = nullptr;
    // Two passes create both boxes in either order. With areaFirst true, pass 0 makes the area and
    // pass 1 the wall; with false, the comparison holds only in pass 1 and the wall comes first.
    for (int i = 0; i < 2; ++i) {
        if ((i == 0) == c.areaFirst)
            area = w.box("Area", {0, 0}, {3, 3}, std::nullopt, true);
        else
            wall = w.box("Wall", {1, 0}, {1, 3});
    }
    // The mover spans x from 0.05 to 0.55. It lies inside the area, which reaches from -1.5 to
    // 1.5, and overlaps the wall, which starts at 0.5, so both touches begin in the first step.
    auto* mover = w.mover("Mover", {0.3f, 0}, {0.5f, 0.5f}, {0, 0});
    std::map<std::string, platform::Entity*> byName{
        {"Area", area}, {"Wall", wall}, {"Mover", mover}};
    // The case must use one of the three names above: operator[] would insert a null entity for
    // any other, and the next call would dereference it.
    auto* switcher = byName[c.switcher]->addComponent<Switcher>();
    switcher->target = &colliderOf(byName[c.target]);
    w.steps(5);
    // A std::string, so that the comparisons below compare text and not pointers.
    const std::string gone = c.target;
    // Each side still there hears the enter once; of a touch with the collider that went,
    // the leave once as well.
    auto told = [&](platform::Entity* e, const std::string& kind, const std::string& other) {
        const Recorder& r = recorderOf(e);
        EXPECT_EQ(r.count(kind + " enter " + other), 1)
            << e->name() << " " << ::testing::PrintToString(r.events);
        // Only a touch that involved the collider switched off has ended. With the wall gone, the
        // mover must hear the wall's exit, but for the area just the enter is checked.
        if (other == gone || e->name() == gone) {
            EXPECT_EQ(r.count(kind + " exit " + other), 1)
                << e->name() << " " << ::testing::PrintToString(r.events);
        }
    };
    if (gone != "Area") told(area, "trigger", "Mover");
    if (gone != "Wall") told(wall, "collision", "Mover");
    // With its collider still on, the mover must hear both enters, even when the area or the wall
    // was switched off by the first of them.
    if (gone != "Mover") {
        told(mover, "trigger", "Area");
        told(mover, "collision", "Wall");
    } else {
        // The mover switched itself off at its first enter, and which touch that was depends on
        // the order of telling. The expected leave is therefore built from what it did hear.
        Events changes = recorderOf(mover).changes();
        ASSERT_FALSE(changes.empty());
        std::string leave = changes[0];
        // Swaps the five letters of "enter", so "trigger enter Area" becomes "trigger exit Area".
        // If the first change were no enter, find would return npos and replace would throw.
        leave.replace(leave.find("enter"), 5, "exit");
        EXPECT_EQ(changes, (Events{changes[0], leave})) << "its first touch only, then its leave";
    }
}

// Three situations, each with both orders of creation, so no result can depend on which touch is
// told first.
INSTANTIATE_TEST_SUITE_P(
    All, TouchesOfOneStep,
    ::testing::Values(
        SameStepCase{"spent_shot_area_first", "Mover", "Mover", true},
        SameStepCase{"spent_shot_wall_first", "Mover", "Mover", false},
        SameStepCase{"block_broken_by_its_area_area_first", "Area", "Wall", true},
        SameStepCase{"block_broken_by_its_area_wall_first", "Area", "Wall", false},
        SameStepCase{"area_switched_off_by_the_wall_area_first", "Wall", "Area", true},
        SameStepCase{"area_switched_off_by_the_wall_wall_first", "Wall", "Area", false}),
    testsupport::caseNames([](const SameStepCase& c) { return c.name; }));

TEST(Notifications, ATriggerTurnedSolidAndBackUnderABodyChangesTheKindOfContact) {
    PhysicsWorld w;
    auto* mover = w.mover("Mover", {0, 0}, {1, 1}, {0, 0});
    // The boxes share a centre, so once the area is solid the contact would push the mover out and
    // end the touch. Freezing it leaves the kind of touch as the only thing that changes.
    bodyOf(mover).setConstraints(platform::RigidbodyConstraints::FreezeAll);
    auto* area = w.box("Area", {0, 0}, {2, 2}, std::nullopt, true);
    w.steps(5);
    // The flag is assigned while the overlap lasts and nothing moves, so the following steps have
    // to notice the new kind by themselves. The old kind's exit must come before the new kind's
    // enter.
    colliderOf(area).isTrigger = false;
    w.steps(5);
    Recorder& r = recorderOf(mover);
    EXPECT_EQ(r.changes(),
              (Events{"trigger enter Area", "trigger exit Area", "collision enter Area"}));
    // The last event must be a stay of the new kind, which shows that the contact goes on after
    // its enter.
    EXPECT_EQ(r.events.back(), "collision stay Area");
    colliderOf(area).isTrigger = true;
    w.steps(5);
    EXPECT_EQ(r.changes(),
              (Events{"trigger enter Area", "trigger exit Area", "collision enter Area",
                      "collision exit Area", "trigger enter Area"}));
    EXPECT_EQ(r.events.back(), "trigger stay Area");
    EXPECT_EQ(mover->position(), (Vec2{0, 0}));  // frozen: the solid did not push it away
}

TEST(Notifications, TheEntityOfTheBodyHearsWhatItsChildCollidersTouch) {
    PhysicsWorld w;
    platform::Entity* hero = w.world.createEntity("Hero");
    auto* body = hero->addComponent<platform::Rigidbody2D>();
    body->gravityScale = 0;
    body->velocity = {5, 0};
    // One recorder sits beside the body and another beside the collider, so the test can compare
    // what the two entities are told.
    auto* heroRecorder = hero->addComponent<Recorder>();
    platform::Entity* feet = w.world.createEntity("Feet", hero);
    // Relative to the hero, which puts the feet level with the area at y = -0.5.
    feet->setLocalPosition({0, -0.5f});
    feet->addComponent<platform::BoxCollider>()->size = {0.5f, 0.2f};
    auto* feetRecorder = feet->addComponent<Recorder>();
    w.box("Area", {3, -0.5f}, {1, 1}, std::nullopt, true);
    // The feet overlap the area while the hero's x is between 2.25 and 3.75. Forty steps of 0.1
    // bring it to 4, just past the end.
    w.steps(40);
    EXPECT_EQ(heroRecorder->changes(), (Events{"trigger enter Area", "trigger exit Area"}));
    EXPECT_EQ(feetRecorder->changes(), heroRecorder->changes());
    // The child has no body of its own, so it must be carried along by its parent.
    EXPECT_NEAR(feet->position().x, hero->position().x, 1e-5f);
}

}  // namespace
}  // namespace physics_test
