// Watched entities queue themselves in their world when written (what the physics system takes
// before each step): each write through the setters, once per entity until taken, and never a
// destroyed one.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "case_names.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace {

using platform::Entity;
using platform::World;

// Carries no fields or hooks, for tests where only the adding or destroying of a component counts.
class Plain : public platform::Component {};

// Starts from an empty vector, so the result holds only what this one take delivered. Some tests
// compare it; others call it just to discard what their setup queued.
std::vector<Entity*> taken(World& world) {
    std::vector<Entity*> out;
    world.takeChanged(out);
    return out;
}

struct WriteCase {
    const char* name;
    std::function<void(Entity&)> write;
};

class WatchedEntityWritten : public ::testing::TestWithParam<WriteCase> {};

// The write runs twice before the first take and must leave one entry. The third write repeats a
// value already set, yet the entity must be queued again, so a setter that skipped equal values
// would fail here.
TEST_P(WatchedEntityWritten, IsQueuedOnce) {
    World world;
    Entity* e = world.createEntity("Watched");
    Entity* quiet = world.createEntity("Quiet");
    e->watchChanges();
    GetParam().write(*e);
    GetParam().write(*e);
    // Gets the same write but was never watched, so the exact one-element comparison below also
    // proves that unwatched entities stay out.
    GetParam().write(*quiet);
    EXPECT_EQ(taken(world), std::vector<Entity*>{e});
    EXPECT_TRUE(taken(world).empty()) << "taking clears the list";
    GetParam().write(*e);
    EXPECT_EQ(taken(world), std::vector<Entity*>{e}) << "queued again after being taken";
}

INSTANTIATE_TEST_SUITE_P(
    All, WatchedEntityWritten,
    ::testing::Values(WriteCase{"Position",
                                [](Entity& e) {
                                    e.setPosition({1, 2});
                                }},
                      WriteCase{"LocalPosition",
                                [](Entity& e) {
                                    e.setLocalPosition({1, 2});
                                }},
                      WriteCase{"Rotation", [](Entity& e) { e.setRotation(30); }},
                      WriteCase{"LocalRotation", [](Entity& e) { e.setLocalRotation(30); }},
                      WriteCase{"LocalScale",
                                [](Entity& e) {
                                    e.setLocalScale({2, 2});
                                }},
                      WriteCase{"Layer", [](Entity& e) { e.setLayer(3); }},
                      WriteCase{"Parent",
                                [](Entity& e) {
                                    // A new parent on each call makes every write a real change of
                                    // parent. The parent becomes watched through its child, but
                                    // that alone must not queue it: the expected list holds only
                                    // the child.
                                    Entity* p = e.world().createEntity("Parent");
                                    e.setParent(p);
                                }},
                      WriteCase{"ComponentAdded", [](Entity& e) { e.addComponent<Plain>(); }}),
    testsupport::caseNames([](const WriteCase& c) { return c.name; }));

TEST(ChangeQueue, WatchingAnEntityWatchesItsParentsNowAndAfterItMoves) {
    World world;
    Entity* root = world.createEntity("Root");
    Entity* child = world.createEntity("Child", root);
    Entity* other = world.createEntity("Other");
    child->watchChanges();
    EXPECT_TRUE(root->watched());
    EXPECT_FALSE(other->watched());
    child->setParent(other);
    EXPECT_TRUE(other->watched()) << "a new parent of a watched entity";
    // Discards what the change of parent queued, so the last check sees only the move that
    // follows.
    taken(world);
    other->setPosition({4, 0});
    // Only the entity written is listed; the watched child under it is not queued for its parent's
    // move.
    EXPECT_EQ(taken(world), std::vector<Entity*>{other});
}

TEST(ChangeQueue, ADestroyedEntityLeavesTheList) {
    World world;
    Entity* gone = world.createEntity("Gone");
    Entity* kept = world.createEntity("Kept");
    gone->watchChanges();
    kept->watchChanges();
    // Both are queued before the destruction, so it has to take an entry out of a list already
    // filled. An entry left behind would be a pointer to an entity that is gone.
    gone->setPosition({1, 0});
    kept->setPosition({1, 0});
    world.destroy(gone);
    world.step(1.0 / 60);  // destroys it at the end of the frame
    EXPECT_EQ(taken(world), std::vector<Entity*>{kept});
}

TEST(ChangeQueue, AComponentDestroyedQueuesItsEntity) {
    World world;
    Entity* e = world.createEntity("Holder");
    auto* c = e->addComponent<Plain>();
    e->watchChanges();
    // Empties the list first, so the entry found at the end can only come from the component's
    // destruction, which the step below carries out.
    taken(world);
    world.destroy(c);
    world.step(1.0 / 60);
    EXPECT_EQ(taken(world), std::vector<Entity*>{e});
}

}  // namespace
