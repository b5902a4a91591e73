// Camera zones: which bounds the follow camera gets as the hero enters and leaves.
#include <string>

#include "camera/confinerLogic.h"
#include "camera_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/polygon_collider.h"
#include "platform/render/camera_confiner.h"
#include "platform/render/virtual_camera.h"

namespace cameratest {
namespace {

using platform::Vec2;

// A zone 10 x 10 around the origin; the hero is a 1 x 1 box.
class ConfinerTest : public CameraTest {
  protected:
    // The world owns everything these pointers name, so they end with it when TearDown resets the
    // world.
    platform::CameraConfiner* confiner = nullptr;
    platform::PolygonCollider* initial = nullptr;
    platform::PolygonCollider* principal = nullptr;
    platform::PolygonCollider* mini = nullptr;
    platform::PolygonCollider* sides[4] = {};  // below, above, left, right
    quimby::confinerLogic* zone = nullptr;
    platform::BoxCollider* hero = nullptr;

    // The base SetUp has to come first because it makes the world that the entities below are
    // created in.
    void SetUp() override {
        CameraTest::SetUp();
        platform::Entity* rig = world->createEntity("CM vcam");
        rig->addComponent<platform::VirtualCamera>();
        confiner = rig->addComponent<platform::CameraConfiner>();
        initial = shape("initial");
        // The confiner starts with a shape the zone does not know, so a test can tell an unchanged
        // confiner from a switched one.
        confiner->setBoundingShape(initial);
        principal = shape("principal");
        mini = shape("mini");
        const char* names[] = {"abajo", "arriba", "izquierda", "derecha"};
        for (int i = 0; i < 4; ++i) sides[i] = shape(names[i]);
        platform::Entity* area = world->createEntity("Zone");
        auto* box = area->addComponent<platform::BoxCollider>();
        // The edges lie at -5 and 5 on both axes, which is why the exit points below use 5.2.
        box->size = {10, 10};
        box->isTrigger = true;
        zone = area->addComponent<quimby::confinerLogic>();
        zone->confiner = confiner;
        platform::Entity* h = world->createEntity("Player");
        h->setTag("Player");
        hero = h->addComponent<platform::BoxCollider>();
    }
    platform::PolygonCollider* shape(const std::string& name) {
        return world->createEntity(name)->addComponent<platform::PolygonCollider>();
    }
    // Moves the hero before the exit is reported, because the side is judged from where he stands.
    // The handler is called by hand and the world is not stepped: at x = 5.2 his box still spans
    // 4.7 to 5.7 and overlaps the zone.
    void leaveAt(Vec2 at) {
        hero->entity().setPosition(at);
        zone->onTriggerExit(*hero);
    }
    platform::PolygonCollider* bounds() const { return confiner->boundingShape.get(); }
};

struct Exit {
    const char* name;
    Vec2 at;
    // Same order as sides: below, above, left, right. False leaves that field of the zone null.
    bool withSides[4];
    bool withPrincipal;
    int expected;  // 0..3 a side, 4 principal, 5 unchanged
};

// The corner rows fix the order of the checks. At (-5.2, -5.2) the hero is past the bottom and the
// left edge, and the bottom wins; with the bottom shape missing, the same point gives the left
// one.
TEST_F(ConfinerTest, ExitSideIsJudgedBelowAboveLeftRight) {
    const Exit rows[] = {
        {"bottom-left corner takes the bottom", {-5.2f, -5.2f}, {true, true, true, true}, true, 0},
        {"top-right corner takes the top", {5.2f, 5.2f}, {true, true, true, true}, true, 1},
        {"left", {-5.2f, 0}, {true, true, true, true}, true, 2},
        {"right", {5.2f, 0}, {true, true, true, true}, true, 3},
        {"bottom without a bottom shape falls to left",
         {-5.2f, -5.2f},
         {false, true, true, true},
         true,
         2},
        {"no side matches: principal", {0, 0}, {true, true, true, true}, true, 4},
        {"only sides that do not match: principal", {5.2f, 0}, {true, true, true, false}, true, 4},
        {"no match and no principal: unchanged", {5.2f, 0}, {true, true, true, false}, false, 5},
    };
    for (const Exit& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one zone and one confiner, so the bounds go back to the initial shape;
        // otherwise the unchanged row would see the shape of the row before it.
        confiner->setBoundingShape(initial);
        zone->colliderPrincipal = row.withPrincipal ? principal : nullptr;
        zone->colliderAbajo = row.withSides[0] ? sides[0] : nullptr;
        zone->colliderArriba = row.withSides[1] ? sides[1] : nullptr;
        zone->colliderIzquierda = row.withSides[2] ? sides[2] : nullptr;
        zone->colliderDerecha = row.withSides[3] ? sides[3] : nullptr;
        leaveAt(row.at);
        const platform::PolygonCollider* expected =
            row.expected < 4 ? sides[row.expected] : (row.expected == 4 ? principal : initial);
        EXPECT_EQ(bounds(), expected);
        EXPECT_FALSE(zone->echaElFreno);
    }
}

// With no side and no principal shape assigned, the exit finds nothing to switch to. The inner
// bounds then stay, rather than being cleared or put back to the initial shape.
TEST_F(ConfinerTest, ZoneWithOnlyTheInnerBoundsKeepsThemAfterLeaving) {
    zone->colliderMini = mini;
    hero->entity().setPosition({0, 0});
    zone->onTriggerEnter(*hero);
    EXPECT_EQ(bounds(), mini);
    leaveAt({5.2f, 0});
    EXPECT_EQ(bounds(), mini);
}

TEST_F(ConfinerTest, OnlyTheHeroSwitchesBounds) {
    // The inner shape is assigned so that a wrong switch would show as mini instead of initial.
    zone->colliderMini = mini;
    platform::Entity* crate = world->createEntity("Crate");
    auto* box = crate->addComponent<platform::BoxCollider>();
    zone->onTriggerEnter(*box);
    EXPECT_EQ(bounds(), initial);
}

}  // namespace
}  // namespace cameratest
