// Ray casts against layer masks, past trigger areas; layer masks and the collision matrix.
#include <gtest/gtest.h>

#include "case_names.h"
#include "physics_test_util.h"
#include "platform/core/content.h"
#include "platform/core/content_error.h"
#include "platform/core/load_context.h"
#include "platform/core/registry.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/raycast.h"
#include "temp_folder.h"

namespace physics_test {
namespace {

using platform::LayerMask;

// Content whose layers.json names four layers.
class Layers : public ::testing::Test {
  protected:
    // The file has to exist before the Content is made from the folder. A layer's number is its
    // place in the list: Default 0, Ground 1, Wall 2, Player 3, and the tests below rely on these
    // numbers.
    void SetUp() override {
        folder.write("layers.json", R"({"layers": ["Default", "Ground", "Wall", "Player"]})");
        content = std::make_shared<platform::Content>(folder.path());
    }
    // Declared before the content, so it is destroyed after it.
    testsupport::TempFolder folder;
    std::shared_ptr<platform::Content> content;
};

// A component with a layer mask field, read back the way the trace reads fields.
class MaskHolder : public platform::Component {
  public:
    LayerMask mask;
};
// Registration lets a later test find the mask field by component and field name and read it as
// JSON.
QUIMBY_COMPONENT(MaskHolder, t) {
    QUIMBY_FIELDS(t, mask);
}

// One ray from the origin and what it should hit. An empty mask list means every layer.
struct RayCase {
    const char* name;
    std::vector<std::string> mask;
    Vec2 direction;
    float distance;
    const char* hits;  // entity name, "" for no hit
    float hitDistance;
    Vec2 normal;
};

// Layers is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class Raycast : public Layers, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Raycast, FindsTheNearestSolidColliderOnTheMask) {
    const RayCase c = GetParam();
    PhysicsWorld w(content);
    // From the origin: a trigger 0.5 below, the ground 1.5 below, a wall 2.5 to the right.
    w.box("Sensor", {0, -1}, {2, 1}, std::nullopt, true)
        ->setLayer(LayerMask::nameToLayer(w.world, "Ground"));
    // The sensor above lies nearer and shares this layer, so no mask can tell the two apart. Only
    // its being a trigger makes the ray pass it.
    w.box("Ground", {0, -2}, {10, 1})->setLayer(LayerMask::nameToLayer(w.world, "Ground"));
    w.box("Wall", {3, 0}, {1, 10})->setLayer(LayerMask::nameToLayer(w.world, "Wall"));
    // No step is run before the cast, so this body has not fallen and its right side is still at x
    // = -2.5.
    w.box("Mover", {-3, 0}, {1, 1}, BodyType::Dynamic)
        ->setLayer(LayerMask::nameToLayer(w.world, "Player"));
    LayerMask mask =
        c.mask.empty() ? LayerMask::everything() : LayerMask::fromNames(w.world, c.mask);
    std::optional<platform::RaycastHit> hit =
        platform::raycast(w.world, {0, 0}, c.direction, c.distance, mask);
    if (std::string(c.hits).empty()) {
        // The message is built only when the check fails, which is when there is a hit to name.
        EXPECT_FALSE(hit.has_value()) << hit->collider->entity().name();
        return;
    }
    // Stops the test before the empty optional would be read.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->entity().name(), c.hits);
    EXPECT_NEAR(hit->distance, c.hitDistance, 1e-4f);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
    // Distance counts in world units, whatever the length of the direction. For {0, -3} and 1.5
    // the point is (0, -1.5), not (0, -4.5).
    Vec2 expectedPoint = c.direction.normalized() * c.hitDistance;
    EXPECT_NEAR(hit->point.x, expectedPoint.x, 1e-4f);
    EXPECT_NEAR(hit->point.y, expectedPoint.y, 1e-4f);
}

// The 1.4 ray ends just short of the ground at 1.5, and a ray with no direction must report
// nothing rather than fail.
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
    platform::World world(content);
    // Layer n is bit n, so Ground (1) and Default (0) give 0b11, whatever order the names come in.
    EXPECT_EQ(LayerMask::of(world, {"Ground", "Default"}).bits, 0b11u);
    // An unknown name is skipped here without an error, leaving only Wall's bit 2. Loading from
    // content, further down, is strict.
    EXPECT_EQ(LayerMask::fromNames(world, std::vector<std::string>{"Wall", "Nope"}).bits, 0b100u);
    EXPECT_TRUE(LayerMask::defaultRaycastLayers(world).contains(3));
    platform::LoadContext ctx(world, "scenes/a.json");
    LayerMask mask;
    platform::FieldCodec<LayerMask>::load(nlohmann::json::array({"Player", "Wall"}), mask, ctx);
    EXPECT_EQ(mask.bits, 0b1100u);
    // Names are written in order of layer number, so a mask loaded as Player, Wall is saved as
    // Wall, Player.
    EXPECT_EQ(platform::FieldCodec<LayerMask>::save(mask, world),
              nlohmann::json::array({"Wall", "Player"}));
    // The error text takes its file and entity from here, so it must be set before the load that
    // fails.
    ctx.where = {"scenes/a.json", "Hero", "PlayerMovement", "groundLayer"};
    try {
        platform::FieldCodec<LayerMask>::load(nlohmann::json::array({"Lava"}), mask, ctx);
        // Reached only if the load did not throw.
        ADD_FAILURE() << "an unknown layer was accepted";
    } catch (const platform::ContentError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("scenes/a.json"), std::string::npos) << m;
        EXPECT_NE(m.find("Hero"), std::string::npos) << m;
        EXPECT_NE(m.find("unknown layer 'Lava'"), std::string::npos) << m;
    }
}

TEST_F(Layers, EachWorldNamesItsLayersFromItsOwnContent) {
    testsupport::TempFolder otherFolder;
    otherFolder.write("layers.json", R"({"layers": ["Default", "Water", "Ground"]})");
    PhysicsWorld other(std::make_shared<platform::Content>(otherFolder.path()));
    platform::World world(content);  // no physics system
    platform::World bare;            // no content: the default layer alone
    // The same name gives 1, 2 and -1 in three worlds alive at once, so the names cannot be kept
    // in shared static state.
    EXPECT_EQ(LayerMask::nameToLayer(world, "Ground"), 1);
    EXPECT_EQ(LayerMask::nameToLayer(other.world, "Ground"), 2);
    EXPECT_EQ(LayerMask::nameToLayer(bare, "Ground"), -1);
    EXPECT_EQ(LayerMask::layerToName(bare, 0), "Default");

    const platform::FieldInfo* field =
        platform::ComponentRegistry::instance().find("MaskHolder")->field("mask");
    ASSERT_NE(field, nullptr);
    // The names expected for layers 1 and 2 in each world. The bare world has no names for them,
    // so they are written as their numbers.
    const std::pair<platform::World*, nlohmann::json> cases[] = {
        {&world, {"Ground", "Wall"}},
        {&other.world, {"Water", "Ground"}},
        {&bare, {"#1", "#2"}},
    };
    for (const auto& [w, expected] : cases) {
        auto* holder = w->createEntity("Holder")->addComponent<MaskHolder>();
        // Bits 1 and 2, the same 0b110 in every world; only the world the holder lives in changes
        // the names read back.
        holder->mask = LayerMask::ofLayer(1) | LayerMask::ofLayer(2);
        EXPECT_EQ(field->read(*holder), expected);
    }
}

TEST_F(Layers, TheMatrixKeepsIgnoredLayersApart) {
    const std::vector<std::string> names = content->layerNames();
    // The document's own layer list is empty, so the names in the pairs are resolved through
    // `names`.
    auto doc = nlohmann::json::parse(
        R"({"layers": [], "ignoreCollisions": [["Player", "Wall"], ["Ground", "*"]]})");
    platform::LayerMatrix matrix = platform::LayerMatrix::fromDocument(doc, names);
    // The pair is listed once, as Player and Wall, but must hold in both orders. The "*" sets
    // Ground apart from Default too, while Player and Default appear in no pair and still collide.
    EXPECT_FALSE(matrix.collides(3, 2));
    EXPECT_FALSE(matrix.collides(2, 3));
    EXPECT_FALSE(matrix.collides(1, 0));
    EXPECT_TRUE(matrix.collides(3, 0));

    platform::World world;
    // The matrix is handed straight to the system. This world has no content, so the layers below
    // are set by number: 2 for Wall and 3 for Player.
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
    // Two seconds at 5 units per second take the hero from x = -3 to about 7. A wall that collided
    // would stop it before x = -0.5.
    for (int i = 0; i < 100; ++i) world.step(0.02);
    EXPECT_GT(hero->position().x, 3.0f) << "went through the wall of an ignored layer";

    // An unknown layer name and a pair with only one entry must both be refused, with an error
    // that names layers.json although the text was parsed from a string.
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
