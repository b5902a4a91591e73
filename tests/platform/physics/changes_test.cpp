// What game code and content change around bodies at rest reaches the simulation: the step
// looks only at what was written since the last one (moved entities and what lies below them,
// collider settings), so every way of writing must be seen, and a body asleep is drawn where
// it lies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "case_names.h"
#include "physics_test_util.h"
#include "platform/core/application.h"
#include "platform/core/load_context.h"
#include "platform/core/registry.h"
#include "platform/core/run_settings.h"
#include "platform/physics/drawn_pose.h"
#include "platform/physics/physics_slots.h"

namespace physics_test {
namespace {

// A box asleep on a floor (the floor's top at y = 0), on its own entity or under a holder.
struct SleepingBox {
    PhysicsWorld w;
    platform::Entity* floor = w.box("Floor", {0, -0.5f}, {40, 1});
    platform::Entity* holder = w.world.createEntity("Holder");
    platform::Entity* box;

    explicit SleepingBox(bool held) {
        box = w.box("Box", {0, 0.5f}, {1, 1}, BodyType::Dynamic);
        if (held) box->setParent(holder);
        bodyOf(box).freezeRotation = true;
        for (int i = 0; i < 200 && (i < 5 || bodyOf(box).isAwake()); ++i) w.steps(1);
    }

    // Where a ray straight down at x first meets something, and what.
    platform::RaycastHit below(float x) { return w.physics.raycast({x, 20}, {0, -1}, 40); }
};

struct MoveCase {
    const char* name;
    bool held;  // the box sits under the holder entity
    std::function<void(SleepingBox&)> move;
};

class MovedWhileAsleep : public ::testing::TestWithParam<MoveCase> {};

// The box is put with its centre at x = 5, 2.5 units up: after one step Box2D has it there (a ray
// finds it), it is awake and falling, and nothing is left where it lay.
TEST_P(MovedWhileAsleep, IsMovedInTheSimulation) {
    SleepingBox s(GetParam().held);
    ASSERT_FALSE(bodyOf(s.box).isAwake()) << "the box never fell asleep";
    GetParam().move(s);
    const float placed = s.box->position().y;
    s.w.steps(1);
    EXPECT_NEAR(s.box->position().x, 5, 1e-4f);
    EXPECT_TRUE(bodyOf(s.box).isAwake());
    platform::RaycastHit there = s.below(5);
    ASSERT_TRUE(there.hit());
    EXPECT_EQ(there.collider, &colliderOf(s.box));
    EXPECT_NEAR(there.point.y, s.box->position().y + 0.5f, 1e-3f);
    EXPECT_LT(s.box->position().y, placed) << "it does not fall";
    platform::RaycastHit before = s.below(0);
    ASSERT_TRUE(before.hit());
    EXPECT_EQ(before.collider, &colliderOf(s.floor)) << "still where it lay";
}

INSTANTIATE_TEST_SUITE_P(
    All, MovedWhileAsleep,
    ::testing::Values(MoveCase{"ItsPositionSet", false,
                               [](SleepingBox& s) {
                                   s.box->setPosition({5, 3});
                               }},
                      MoveCase{"ItsLocalPositionSet", false,
                               [](SleepingBox& s) {
                                   s.box->setLocalPosition({5, 3});
                               }},
                      MoveCase{"ItsParentMoved", true,
                               [](SleepingBox& s) {
                                   s.holder->setPosition({5, 2.5f});
                               }},
                      MoveCase{"PutUnderAnotherEntity", false,
                               [](SleepingBox& s) {
                                   platform::Entity* shelf = s.w.world.createEntity("Shelf");
                                   shelf->setPosition({5, 2.5f});
                                   s.box->setParent(shelf, false);
                               }},
                      // The new parent is watched from when the box goes under it.
                      MoveCase{"ItsNewParentMovedLater", false,
                               [](SleepingBox& s) {
                                   platform::Entity* shelf = s.w.world.createEntity("Shelf");
                                   s.box->setParent(shelf);
                                   s.w.steps(1);
                                   shelf->setPosition({5, 2.5f});
                               }}),
    testsupport::caseNames([](const MoveCase& c) { return c.name; }));

struct GrowCase {
    const char* name;
    std::function<void(platform::BoxCollider&)> grow;  // the floor to [40, 3]: its top at 1
};

class FloorGrownUnderASleepingBox : public ::testing::TestWithParam<GrowCase> {};

TEST_P(FloorGrownUnderASleepingBox, LiftsIt) {
    SleepingBox s(false);
    ASSERT_FALSE(bodyOf(s.box).isAwake());
    GetParam().grow(colliderOf(s.floor));
    platform::RaycastHit top = s.below(10);
    ASSERT_TRUE(top.hit());
    EXPECT_NEAR(top.point.y, 1, 1e-4f) << "a ray sees the new size at once";
    s.w.steps(30);
    EXPECT_NEAR(s.box->position().y, 1.5f, 0.05f) << "left in the floor";
}

INSTANTIATE_TEST_SUITE_P(
    All, FloorGrownUnderASleepingBox,
    ::testing::Values(
        GrowCase{"ByCode",
                 [](platform::BoxCollider& c) {
                     c.size = {40, 3};
                 }},
        GrowCase{"ByCodeFromAnotherValue",
                 [](platform::BoxCollider& c) {
                     platform::Vec2 grown = c.size;
                     grown.y = 3;
                     c.size = grown;
                 }},
        // As content and animation clips write fields: by name.
        GrowCase{"ThroughItsRegisteredField",
                 [](platform::BoxCollider& c) {
                     platform::LoadContext ctx(c.world(), "test");
                     c.typeInfo()->field("size")->load(c, nlohmann::json::array({40, 3}), ctx);
                 }}),
    testsupport::caseNames([](const GrowCase& c) { return c.name; }));

// A floor whose clip makes it three units high at 2 s, under a box that is asleep by then.
class AnimatedFloor : public ::testing::Test {
  protected:
    AnimatedFloor() {
        root_ = std::filesystem::temp_directory_path() /
                ("quimby-physics-content-" + std::to_string(std::random_device{}()));
        write("layers.json", R"({"layers": ["Default"], "ignoreCollisions": []})");
        write("anim/grow.clip.json", R"({"length": 3, "tracks": [
          {"type": "float", "property": "BoxCollider.size.y", "interpolation": "step",
           "keys": [{"time": 0, "value": 1}, {"time": 2, "value": 3}]}]})");
        write("anim/grow.controller.json",
              R"({"states": [{"name": "grow", "clip": "grow.clip.json"}]})");
    }
    ~AnimatedFloor() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }
    std::filesystem::path root_;
};

TEST_F(AnimatedFloor, LiftsTheBoxAsleepOnIt) {
    platform::World world(std::make_shared<platform::Content>(root_));
    platform::installSystems(world, platform::runSettings());
    world.loadSceneDocument(nlohmann::json::parse(R"({"entities": [
      {"name": "Box", "position": [0, 0.5], "components": [
        {"type": "Rigidbody2D", "freezeRotation": true},
        {"type": "BoxCollider", "size": [1, 1]}]},
      {"name": "Floor", "position": [0, -0.5], "components": [
        {"type": "Animator", "controller": "anim/grow.controller.json"},
        {"type": "BoxCollider", "size": [40, 1]}]}]})"),
                            {"test", -1, ""});
    platform::Entity* box = world.findByName("Box");
    auto& body = *box->getComponent<platform::Rigidbody2D>();
    while (world.time().gameTime() < 1.9) world.step(1.0 / 60);
    ASSERT_FALSE(body.isAwake()) << "the box never fell asleep";
    EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
    while (world.time().gameTime() < 2.6) world.step(1.0 / 60);
    EXPECT_NEAR(box->position().y, 1.5f, 0.05f) << "the grown floor did not lift it";
}

// The step compares a body's own fields as the bytes from bodyType to simulated.
TEST(BodyFields, TheComparedBytesAreTheFieldsFromBodyTypeToSimulated) {
    platform::Rigidbody2D rb;
    const std::byte* first = platform::bodyFieldBytes(rb);
    const auto* end = reinterpret_cast<const std::byte*>(&rb.simulated) + sizeof(rb.simulated);
    EXPECT_EQ(end - first, static_cast<std::ptrdiff_t>(platform::kBodyFieldBytes));
}

// Game code writing back a velocity a falling body had a step before: the write is pushed,
// though the fields then hold what they held when last compared.
TEST(BodyFields, AVelocityWrittenBackToAnEarlierValueIsPushed) {
    PhysicsWorld w;
    platform::Entity* box = w.box("Box", {0, 5}, {1, 1}, BodyType::Dynamic);
    w.steps(5);
    const Vec2 earlier = bodyOf(box).velocity;
    w.steps(1);  // nothing written before this step
    bodyOf(box).velocity = earlier;
    w.steps(1);
    EXPECT_NEAR(bodyOf(box).velocity.y, earlier.y - 9.81f * 0.02f, 1e-4f);
}

// Drawn poses: a body asleep is drawn exactly where it lies, also after a teleport woke it
// and it came to rest again, and the teleport itself is drawn at once.
TEST(SleepingPose, ABodyWokenByATeleportIsDrawnThereAndWhereItRestsAgain) {
    PhysicsWorld w;
    w.box("Floor", {0, -0.5f}, {40, 1});
    platform::Entity* box = w.box("Box", {0, 0.5f}, {1, 1}, BodyType::Dynamic);
    bodyOf(box).freezeRotation = true;
    auto frameUntilAsleep = [&] {
        for (int i = 0; i < 600 && (i < 5 || bodyOf(box).isAwake()); ++i) w.world.step(1.0 / 60);
        return !bodyOf(box).isAwake();
    };
    ASSERT_TRUE(frameUntilAsleep());
    for (int i = 0; i < 7; ++i) {
        w.world.step(1.0 / 60);
        EXPECT_EQ(platform::drawnPosition(*box), box->position()) << "asleep, frame " << i;
        EXPECT_EQ(bodyOf(box).drawnPosition, box->position()) << "asleep, frame " << i;
    }
    box->setPosition({6, 2});
    EXPECT_EQ(platform::drawnPosition(*box), (Vec2{6, 2})) << "drawn sliding to its new place";
    w.world.step(1.0 / 60);
    EXPECT_GT(bodyOf(box).drawnPosition.x, 5.99f) << "drawn sliding to its new place";
    ASSERT_TRUE(frameUntilAsleep());
    EXPECT_NEAR(box->position().x, 6, 1e-4f);
    EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
    for (int i = 0; i < 7; ++i) {
        w.world.step(1.0 / 60);
        EXPECT_EQ(platform::drawnPosition(*box), box->position()) << "asleep again, frame " << i;
        EXPECT_EQ(bodyOf(box).drawnPosition, box->position()) << "asleep again, frame " << i;
    }
}

}  // namespace
}  // namespace physics_test
