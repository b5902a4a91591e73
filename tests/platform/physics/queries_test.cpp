// Ray casts against layer masks, past trigger areas; layer masks and the collision matrix.
#include <gtest/gtest.h>

#include "case_names.h"
#include "physics_test_util.h"
#include "platform/core/content_error.h"
#include "platform/core/load_context.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/raycast.h"

namespace physics_test {
namespace {

using platform::LayerMask;

class Layers : public ::testing::Test {
  protected:
    void SetUp() override { LayerMask::setLayerNames({"Default", "Ground", "Wall", "Player"}); }
    void TearDown() override { LayerMask::setLayerNames({"Default"}); }
};

struct RayCase {
    const char* name;
    std::vector<std::string> mask;
    Vec2 direction;
    float distance;
    const char* hits;  // entity name, "" for no hit
    float hitDistance;
    Vec2 normal;
};

class Raycast : public Layers, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Raycast, FindsTheNearestSolidColliderOnTheMask) {
    const RayCase c = GetParam();
    PhysicsWorld w;
    // From the origin: a trigger 0.5 below, the ground 1.5 below, a wall 2.5 to the right.
    w.box("Sensor", {0, -1}, {2, 1}, std::nullopt, true)
        ->setLayer(LayerMask::nameToLayer("Ground"));
    w.box("Ground", {0, -2}, {10, 1})->setLayer(LayerMask::nameToLayer("Ground"));
    w.box("Wall", {3, 0}, {1, 10})->setLayer(LayerMask::nameToLayer("Wall"));
    w.box("Mover", {-3, 0}, {1, 1}, BodyType::Dynamic)->setLayer(LayerMask::nameToLayer("Player"));
    LayerMask mask = c.mask.empty() ? LayerMask::everything() : LayerMask::fromNames(c.mask);
    std::optional<platform::RaycastHit> hit =
        platform::raycast(w.world, {0, 0}, c.direction, c.distance, mask);
    if (std::string(c.hits).empty()) {
        EXPECT_FALSE(hit.has_value()) << hit->collider->entity().name();
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->entity().name(), c.hits);
    EXPECT_NEAR(hit->distance, c.hitDistance, 1e-4f);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
    Vec2 expectedPoint = c.direction.normalized() * c.hitDistance;
    EXPECT_NEAR(hit->point.x, expectedPoint.x, 1e-4f);
    EXPECT_NEAR(hit->point.y, expectedPoint.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    All, Raycast,
    ::testing::Values(RayCase{"DownPastTheTrigger", {}, {0, -1}, 5, "Ground", 1.5f, {0, 1}},
                      RayCase{"DownOnGroundMask", {"Ground"}, {0, -3}, 5, "Ground", 1.5f, {0, 1}},
                      RayCase{"DownOnWallMask", {"Wall"}, {0, -1}, 5, "", 0, {}},
                      RayCase{"DownTooShort", {}, {0, -1}, 1.4f, "", 0, {}},
                      RayCase{"RightOnWallMask", {"Wall"}, {1, 0}, 5, "Wall", 2.5f, {-1, 0}},
                      RayCase{"RightOnGroundMask", {"Ground"}, {1, 0}, 5, "", 0, {}},
                      RayCase{"LeftFindsABody", {"Player"}, {-1, 0}, 5, "Mover", 2.5f, {1, 0}},
                      RayCase{"NoDirection", {}, {0, 0}, 5, "", 0, {}}),
    testsupport::caseNames([](const RayCase& c) { return c.name; }));

TEST_F(Layers, MasksByNameAndTheirContentForm) {
    EXPECT_EQ(LayerMask::of({"Ground", "Default"}).bits, 0b11u);
    EXPECT_EQ(LayerMask::fromNames(std::vector<std::string>{"Wall", "Nope"}).bits, 0b100u);
    EXPECT_TRUE(LayerMask::defaultRaycastLayers().contains(3));
    platform::World world;
    platform::LoadContext ctx(world, "scenes/a.json");
    LayerMask mask;
    platform::FieldCodec<LayerMask>::load(nlohmann::json::array({"Player", "Wall"}), mask, ctx);
    EXPECT_EQ(mask.bits, 0b1100u);
    EXPECT_EQ(platform::FieldCodec<LayerMask>::save(mask),
              nlohmann::json::array({"Wall", "Player"}));
    ctx.where = {"scenes/a.json", "Hero", "PlayerMovement", "groundLayer"};
    try {
        platform::FieldCodec<LayerMask>::load(nlohmann::json::array({"Lava"}), mask, ctx);
        ADD_FAILURE() << "an unknown layer was accepted";
    } catch (const platform::ContentError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("scenes/a.json"), std::string::npos) << m;
        EXPECT_NE(m.find("Hero"), std::string::npos) << m;
        EXPECT_NE(m.find("unknown layer 'Lava'"), std::string::npos) << m;
    }
}

TEST_F(Layers, TheMatrixKeepsIgnoredLayersApart) {
    const std::vector<std::string> names = LayerMask::layerNames();
    auto doc = nlohmann::json::parse(
        R"({"layers": [], "ignoreCollisions": [["Player", "Wall"], ["Ground", "*"]]})");
    platform::LayerMatrix matrix = platform::LayerMatrix::fromDocument(doc, names);
    EXPECT_FALSE(matrix.collides(3, 2));
    EXPECT_FALSE(matrix.collides(2, 3));
    EXPECT_FALSE(matrix.collides(1, 0));
    EXPECT_TRUE(matrix.collides(3, 0));

    platform::World world;
    auto& physics = world.addSystem<platform::PhysicsSystem>(matrix);
    (void)physics;
    platform::Entity* wall = world.createEntity("Wall");
    wall->setLayer(2);
    wall->addComponent<platform::BoxCollider>()->size = {1, 10};
    platform::Entity* hero = world.createEntity("Hero");
    hero->setLayer(3);
    hero->setPosition({-3, 0});
    auto* rb = hero->addComponent<platform::Rigidbody2D>();
    rb->gravityScale = 0;
    rb->velocity = {5, 0};
    hero->addComponent<platform::BoxCollider>();
    for (int i = 0; i < 100; ++i) world.step(0.02);
    EXPECT_GT(hero->position().x, 3.0f) << "went through the wall of an ignored layer";

    for (const char* bad : {R"({"ignoreCollisions": [["Player", "Lava"]]})",
                            R"({"ignoreCollisions": [["Player"]]})"}) {
        try {
            platform::LayerMatrix::fromDocument(nlohmann::json::parse(bad), names);
            ADD_FAILURE() << bad;
        } catch (const platform::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("layers.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace physics_test
