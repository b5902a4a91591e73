// The three collider shapes in the simulation, camera bounds outside it, and the overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "case_names.h"
#include "physics_test_util.h"
#include "platform/core/content_error.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/debug_shapes.h"
#include "platform/physics/polygon_collider.h"

namespace physics_test {
namespace {

struct ShapeCase {
    const char* name;
    std::function<platform::Collider*(platform::Entity*)> add;
    // This is also the height at which the entity comes to rest, because the ground's top is at y
    // = 0.
    float height;  // from the entity's position down to the shape's lowest point
};

class ColliderShape : public ::testing::TestWithParam<ShapeCase> {};

// Drops the shape from y = 3 for 150 steps, three seconds, then checks the same resting place four
// ways: the events heard, the entity's height, the collider's bounds and a ray.
TEST_P(ColliderShape, FallsOntoTheGroundAndRestsOnItsLowestPoint) {
    const ShapeCase& c = GetParam();
    PhysicsWorld w;
    w.box("Ground", {0, -0.5f}, {20, 1});
    platform::Entity* e = w.world.createEntity("Shape");
    e->setPosition({0, 3});
    auto* rb = e->addComponent<platform::Rigidbody2D>();
    rb->freezeRotation = true;
    platform::Collider* collider = c.add(e);
    // Added before the first step, so it is there to hear the landing.
    auto* r = e->addComponent<Recorder>();
    w.steps(150);
    // A single enter and no exit: the shape lands once and does not bounce off or lose contact
    // while it settles.
    EXPECT_EQ(r->changes(), std::vector<std::string>{"collision enter Ground"});
    // The normal is the one told to the falling shape, and it points up, away from the ground.
    EXPECT_NEAR(r->lastCollision.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(e->position().y, c.height, 0.02f);
    EXPECT_NEAR(collider->bounds().min().y, 0.0f, 0.02f);
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    // x = 0.05 lies inside the width of each shape but off the centre line, where the L has its
    // inner corner and a vertical edge. The ray is long enough to reach the ground, so a hole in
    // the shape would return the ground's collider instead.
    platform::RaycastHit hit = w.physics.raycast({0.05f, 10}, {0, -1}, 20);
    ASSERT_TRUE(hit.hit());
    EXPECT_EQ(hit.collider, collider);
}

INSTANTIATE_TEST_SUITE_P(
    All, ColliderShape,
    ::testing::Values(ShapeCase{"Box",
                                [](platform::Entity* e) -> platform::Collider* {
                                    auto* b = e->addComponent<platform::BoxCollider>();
                                    b->size = {2, 1};
                                    // The offset lifts the box by its own half height, putting its
                                    // lowest edge level with the entity's position. That is why
                                    // this case expects a height of 0.
                                    b->offset = {0, 0.5f};
                                    return b;
                                },
                                0.0f},
                      ShapeCase{"Circle",
                                [](platform::Entity* e) -> platform::Collider* {
                                    auto* c = e->addComponent<platform::CircleCollider>();
                                    c->radius = 0.75f;
                                    return c;
                                },
                                0.75f},
                      // An L, not convex: it is split into convex pieces.
                      ShapeCase{"ConcavePolygon",
                                [](platform::Entity* e) -> platform::Collider* {
                                    auto* p = e->addComponent<platform::PolygonCollider>();
                                    // The corner at (0, 0) is the one that turns inwards. The
                                    // lowest points are at y = -1, which gives the height of 1.
                                    p->shape = {{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}};
                                    return p;
                                },
                                1.0f}),
    testsupport::caseNames([](const ShapeCase& c) { return c.name; }));

TEST(CameraBounds, APolygonForTheCameraTakesNoPartButShowsInTheOverlay) {
    PhysicsWorld w;
    platform::Entity* bounds = w.world.createEntity("Bounds");
    bounds->setPosition({10, 0});
    auto* outline = bounds->addComponent<platform::PolygonCollider>();
    outline->shape = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    outline->cameraBoundsOnly = true;
    // Placed at the middle of the outline, which spans x 5 to 15 and y -5 to 5, so an outline that
    // took part in the simulation would be overlapping it from the start.
    auto* falling = w.box("Box", {10, 0}, {1, 1}, BodyType::Dynamic);
    auto* area = w.box("Area", {-3, 0}, {1, 1}, std::nullopt, true);
    w.steps(10);
    EXPECT_TRUE(recorderOf(falling).events.empty());
    // Ten steps of free fall come to about 0.22 units, so passing -0.1 shows that nothing held the
    // box.
    EXPECT_LT(falling->position().y, -0.1f);
    EXPECT_FALSE(w.physics.raycast({10, 20}, {0, -1}, 14).hit()) << "the outline was hit";
    ASSERT_EQ(outline->worldPoints().size(), 4u);
    // The points come back in world space, in the order given: (-5, -5) moved by the entity's (10,
    // 0) is (5, -5).
    EXPECT_EQ(outline->worldPoints()[0], (Vec2{5, -5}));

    int cameraShapes = 0, triggers = 0, solids = 0;
    platform::forEachDebugShape(w.world, [&](const platform::DebugShape& s) {
        // Tested first, so that the outline is counted here and not among the solids.
        if (s.cameraBounds) {
            ++cameraShapes;
            EXPECT_EQ(s.worldPoints, outline->worldPoints());
        } else if (s.trigger) {
            ++triggers;
            ASSERT_EQ(s.worldPoints.size(), 4u);
            float left = s.worldPoints[0].x;
            // Takes the smallest x over the four corners, so the check does not depend on which
            // corner is listed first. The area is 1 wide around x = -3, which puts its left side
            // at -3.5.
            for (Vec2 p : s.worldPoints) left = std::min(left, p.x);
            EXPECT_NEAR(left, -3.5f, 1e-4f);
        } else {
            ++solids;
        }
    });
    EXPECT_EQ(cameraShapes, 1);
    EXPECT_EQ(triggers, 1);
    // The single solid is the falling box; this scene has no floor.
    EXPECT_EQ(solids, 1);
    EXPECT_EQ(colliderOf(area).tag(), "Untagged");
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// The first scene checks that JSON fields arrive in the matching members, including the body type
// given as a word. The second checks that a polygon whose sides cross is refused with a message
// that leads a content author to the mistake.
TEST(ColliderContent, LoadsByFieldNameAndRejectsABadPolygonByEntityAndField) {
    PhysicsWorld w;
    w.world.loadSceneDocument(nlohmann::json::parse(R"({"entities": [
        {"name": "Ledge", "components": [
            {"type": "PolygonCollider", "points": [[0, 0], [4, 0], [4, 1], [0, 1]], "oneWay": true},
            {"type": "CircleCollider", "radius": 0.25, "offset": [1, 2], "isTrigger": true}]},
        {"name": "Crate", "position": [2, 3], "components": [
            {"type": "Rigidbody2D", "bodyType": "kinematic", "velocity": [1, 0], "gravityScale": 0.4,
             "freezeRotation": true},
            {"type": "BoxCollider", "size": [1, 2], "friction": 0.5}]}]})"),
                              {"shapes", -1, "scenes/shapes.json"});
    auto* ledge = w.world.findByName("Ledge")->getComponent<platform::PolygonCollider>();
    EXPECT_TRUE(ledge->oneWay);
    // The JSON field is called "points" while the member is `shape`; the error checked further
    // down uses the JSON name.
    EXPECT_EQ(ledge->shape.points.size(), 4u);
    EXPECT_TRUE(w.world.findFirst<platform::CircleCollider>()->isTrigger);
    auto* crate = w.world.findFirst<platform::Rigidbody2D>();
    EXPECT_EQ(crate->bodyType, BodyType::Kinematic);
    EXPECT_EQ(crate->velocity, (Vec2{1, 0}));
    EXPECT_FLOAT_EQ(crate->gravityScale, 0.4f);

    // The outline runs (0, 0), (2, 2), (2, 0), (0, 2), so its first and third sides cross at (1,
    // 1).
    try {
        w.world.loadSceneDocument(
            nlohmann::json::parse(R"({"entities": [{"name": "Bowtie", "components": [
            {"type": "PolygonCollider", "points": [[0, 0], [2, 2], [2, 0], [0, 2]]}]}]})"),
            {"bad", -1, "scenes/bad.json"});
        // Reached when loading returns normally; without it a loader that accepted the outline
        // would let the test pass.
        ADD_FAILURE() << "a crossing polygon was accepted";
    } catch (const platform::ContentError& e) {
        const std::string m = e.what();
        // The message must name the file, the entity, the component and the field, and say what is
        // wrong. Each part is looked for separately, which leaves the wording and order free.
        for (const char* part : {"scenes/bad.json", "Bowtie", "PolygonCollider", "points", "cross"})
            EXPECT_NE(m.find(part), std::string::npos) << part << " missing in: " << m;
    }
}

}  // namespace
}  // namespace physics_test
