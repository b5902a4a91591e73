// Stay notifications go to the components that handle them, every step of a touch, whichever
// side they are on, however they came to handle them; several touches are told in the order
// they began.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "case_names.h"
#include "physics_test_util.h"
#include "platform/core/registry.h"

namespace physics_test {
namespace {

using Events = std::vector<std::string>;

// Hears the changes of contact only.
class Toucher : public platform::Component {
  public:
    int changes = 0;
    void onTriggerEnter(platform::Collider&) override { ++changes; }
    void onTriggerExit(platform::Collider&) override { ++changes; }
    void onCollisionEnter(const platform::Collision&) override { ++changes; }
    void onCollisionExit(const platform::Collision&) override { ++changes; }
};

// Counts the stays it is told through an override of its own.
class StayCounter : public Toucher {
  public:
    int stays = 0;
    void onTriggerStay(platform::Collider&) override { ++stays; }
    void onCollisionStay(const platform::Collision&) override { ++stays; }
};

// Inherits its handlers.
class InheritedStays : public StayCounter {};

// Keeps its handler to itself: the physics module still calls it through the base.
class PrivateStays : public platform::Component {
  public:
    int stays = 0;

  private:
    void onTriggerStay(platform::Collider&) override { ++stays; }
};

QUIMBY_COMPONENT(Toucher, t) {}
QUIMBY_COMPONENT(StayCounter, t) {}
QUIMBY_COMPONENT(InheritedStays, t) {}
QUIMBY_COMPONENT(PrivateStays, t) {}

struct HookCase {
    const char* type;
    bool triggerStay;
    bool collisionStay;
};

class StayHooks : public ::testing::TestWithParam<HookCase> {};

TEST_P(StayHooks, AreKnownForEachRegisteredType) {
    const HookCase c = GetParam();
    const platform::TypeInfo* type = platform::ComponentRegistry::instance().find(c.type);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->handlesTriggerStay, c.triggerStay);
    EXPECT_EQ(type->handlesCollisionStay, c.collisionStay);
}

INSTANTIATE_TEST_SUITE_P(
    All, StayHooks,
    ::testing::Values(HookCase{"BoxCollider", false, false}, HookCase{"Rigidbody2D", false, false},
                      HookCase{"Toucher", false, false}, HookCase{"ContactLogger", true, true},
                      HookCase{"StayCounter", true, true}, HookCase{"InheritedStays", true, true},
                      HookCase{"PrivateStays", true, false}),
    testsupport::caseNames([](const HookCase& c) { return c.type; }));

int staysOf(platform::Component* c) {
    if (auto* counter = dynamic_cast<StayCounter*>(c)) return counter->stays;
    return static_cast<PrivateStays*>(c)->stays;
}

struct ListenerCase {
    const char* name;
    std::function<platform::Component*(platform::Entity*)> add;
    bool onTheArea;  // else on the body crossing it
};

class StayListener : public ::testing::TestWithParam<ListenerCase> {};

// Neither side has a test recorder (which hears everything): only the listener hears stays.
TEST_P(StayListener, HearsEveryStepOfATouchFromEitherSide) {
    const ListenerCase c = GetParam();
    platform::World world;
    world.addSystem<platform::PhysicsSystem>();
    auto make = [&](const char* name, Vec2 at, bool trigger) {
        platform::Entity* e = world.createEntity(name);
        e->setPosition(at);
        if (!trigger) {
            auto* rb = e->addComponent<platform::Rigidbody2D>();
            rb->gravityScale = 0;
            rb->freezeRotation = true;
            rb->velocity = {5, 0};
        }
        e->addComponent<platform::BoxCollider>()->isTrigger = trigger;
        e->addComponent<Toucher>();
        return e;
    };
    platform::Entity* mover = make("Mover", {0, 0}, false);
    platform::Entity* area = make("Area", {5, 0}, true);
    platform::Component* listener = c.add(c.onTheArea ? area : mover);
    // Overlap while |x - 5| < 1: 0.4 s at 5 units per second, about 20 steps.
    for (int i = 0; i < 80; ++i) world.step(platform::Time::kFixedStep);
    EXPECT_GE(staysOf(listener), 18);
    EXPECT_LE(staysOf(listener), 21);
    EXPECT_EQ(mover->getComponent<Toucher>()->changes, 2);
    EXPECT_EQ(area->getComponent<Toucher>()->changes, 2);
}

INSTANTIATE_TEST_SUITE_P(
    All, StayListener,
    ::testing::Values(
        ListenerCase{"OwnOverrideOnTheBody",
                     [](platform::Entity* e) { return e->addComponent<StayCounter>(); }, false},
        ListenerCase{"OwnOverrideOnTheArea",
                     [](platform::Entity* e) { return e->addComponent<StayCounter>(); }, true},
        ListenerCase{"InheritedOverride",
                     [](platform::Entity* e) { return e->addComponent<InheritedStays>(); }, true},
        ListenerCase{"PrivateOverride",
                     [](platform::Entity* e) { return e->addComponent<PrivateStays>(); }, false}),
    testsupport::caseNames([](const ListenerCase& c) { return c.name; }));

class LateListener : public ::testing::TestWithParam<bool> {};

// A listener that arrives while the touch goes on hears the rest of it.
TEST_P(LateListener, AddedWhileTouchingHearsFromTheNextStep) {
    const bool onTheBodyOfAChild = GetParam();
    PhysicsWorld w;
    platform::Entity* hero = w.world.createEntity("Hero");
    auto* body = hero->addComponent<platform::Rigidbody2D>();
    body->gravityScale = 0;
    platform::Entity* feet = hero;
    if (onTheBodyOfAChild) {
        feet = w.world.createEntity("Feet", hero);
        feet->setLocalPosition({0, -0.5f});
    }
    feet->addComponent<platform::BoxCollider>()->size = {0.5f, 0.2f};
    platform::Entity* area = w.world.createEntity("Area");
    area->addComponent<platform::BoxCollider>()->isTrigger = true;
    area->getComponent<platform::BoxCollider>()->size = {4, 4};
    w.steps(5);
    auto* listener = hero->addComponent<StayCounter>();
    w.steps(3);
    EXPECT_EQ(listener->stays, 3);
    EXPECT_EQ(listener->changes, 0) << "the enter came before it";
}

INSTANTIATE_TEST_SUITE_P(All, LateListener, ::testing::Bool(),
                         testsupport::caseNames([](bool child) {
                             return child ? "ToTheBodyOfAChildCollider" : "ToTheColliderItself";
                         }));

class TouchOrder : public ::testing::TestWithParam<bool> {};

// A box sliding along a floor into an area: each step tells the floor's stay and the area's
// enter, stay or exit in the order the two touches began.
TEST_P(TouchOrder, IsTheOrderTheTouchesBegan) {
    const bool areaFirst = GetParam();
    PhysicsWorld w;
    w.box("Floor", {0, areaFirst ? -3.0f : -0.5f}, {40, 1});
    w.box("Area", {areaFirst ? 0.0f : 3.0f, 0}, {2, 8}, std::nullopt, true);
    auto* box = w.box("Box", {0, areaFirst ? 2.0f : 0.5f}, {1, 1}, BodyType::Dynamic);
    bodyOf(box).freezeRotation = true;
    if (!areaFirst) bodyOf(box).velocity = {4, 0};
    w.steps(120);
    const Events& events = recorderOf(box).events;
    auto at = [&](const std::string& e) {
        return std::find(events.begin(), events.end(), e) - events.begin();
    };
    const std::string first = areaFirst ? "trigger" : "collision";
    const std::string second = areaFirst ? "collision" : "trigger";
    const std::string firstOther = areaFirst ? "Area" : "Floor";
    const std::string secondOther = areaFirst ? "Floor" : "Area";
    auto entered = at(second + " enter " + secondOther);
    ASSERT_LT(entered, static_cast<long>(events.size()));
    ASSERT_GT(entered, 0);
    EXPECT_EQ(events[entered - 1], first + " stay " + firstOther);
    ASSERT_LT(entered + 2, static_cast<long>(events.size()));
    EXPECT_EQ(events[entered + 1], first + " stay " + firstOther);
    EXPECT_EQ(events[entered + 2], second + " stay " + secondOther);
}

INSTANTIATE_TEST_SUITE_P(All, TouchOrder, ::testing::Bool(),
                         testsupport::caseNames([](bool areaFirst) {
                             return areaFirst ? "AreaThenFloor" : "FloorThenArea";
                         }));

// A one-way contact is judged anew each step while awake; asleep, it keeps being told.
TEST(OneWayStays, GoOnWhileTheBodyRestsAsleepOnThePlatform) {
    PhysicsWorld w;
    auto* ledge = w.box("Ledge", {0, 0}, {4, 0.25f});
    colliderOf(ledge).oneWay = true;
    auto* box = w.box("Box", {0, 1}, {1, 1}, BodyType::Dynamic);
    bodyOf(box).freezeRotation = true;
    for (int i = 0; i < 200 && (i < 5 || bodyOf(box).isAwake()); ++i) w.steps(1);
    ASSERT_FALSE(bodyOf(box).isAwake());
    Recorder& r = recorderOf(box);
    int stays = r.count("collision stay Ledge");
    w.steps(10);
    EXPECT_EQ(r.count("collision stay Ledge"), stays + 10);
    EXPECT_EQ(r.changes(), Events{"collision enter Ledge"});
}

}  // namespace
}  // namespace physics_test
