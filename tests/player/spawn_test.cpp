// Putting the hero into a level, his skin, and level objects that turn to face him.
#include <memory>
#include <string>

#include "beat_fixture.h"
#include "camera/camaraSigue.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/virtual_camera.h"
#include "player/characterCreator.h"
#include "player/playerCustom.h"
#include "player/playerLook.h"

namespace beattest {
namespace {

// Same order as the controllers list in the hero template below, so an index here matches
// characterNumber.
const char* const kSets[] = {"sets/a.controller.json", "sets/b.controller.json",
                             "sets/c.controller.json"};

// A content folder with three one-state animation sets and the hero template: a body, an
// animator with the first set, and the skin chooser.
class SpawnTest : public BeatTest {
  protected:
    TempFolder folder;
    quimby::characterCreator* creator = nullptr;
    platform::VirtualCamera* follow = nullptr;

    void SetUp() override {
        BeatTest::SetUp();
        for (const char* name : {"a", "b", "c"}) {
            // The three sets have identical content and share one clip, named relative to the sets
            // folder. Only their paths tell them apart, so the skin test compares controller.path.
            folder.write(std::string("sets/") + name + ".controller.json",
                         R"({"states": [{"name": "idle", "clip": "idle.clip.json"}]})");
        }
        folder.write("sets/idle.clip.json", R"({"length": 1, "loop": true})");
        folder.write("templates/heroe.json", R"({"name": "Player", "tag": "Player", "components": [
            {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider", "size": [0.8, 1]},
            {"type": "Animator", "controller": "sets/a.controller.json"},
            {"type": "playerCustom", "controllers": ["sets/a.controller.json", "sets/b.controller.json",
                                                     "sets/c.controller.json"]}]})");
        makeWorld(std::make_shared<platform::Content>(folder.path().string()));
    }
    platform::TemplateRef heroTemplate() {
        return platform::loadTemplate(*world, "templates/heroe.json");
    }

    // Prepares the spawn but steps no frame, so a test can still change the creator's links before
    // it runs.
    void makeCreator() {
        manager->Character = heroTemplate();
        platform::Entity* spot = world->createEntity("Spawn");
        spot->setPosition({3, 7});
        follow = world->createEntity("CM vcam")->addComponent<platform::VirtualCamera>();
        creator = world->createEntity("Creator")->addComponent<quimby::characterCreator>();
        creator->spawnPosition = spot;
        creator->camera = follow;
    }
};

TEST_F(SpawnTest, HeroAppearsAtTheSpawnPointFollowedByTheCamera) {
    makeCreator();
    frames();
    // An instance carries the template's name with "(Clone)" added, which tells a spawned hero
    // from a placed one.
    platform::Entity* spawned = world->findByName("Player(Clone)");
    ASSERT_NE(spawned, nullptr);
    EXPECT_FLOAT_EQ(spawned->position().x, 3);
    EXPECT_FLOAT_EQ(spawned->position().y, 7);
    EXPECT_EQ(creator->Player.get(), spawned);
    EXPECT_EQ(follow->followTarget(), spawned);
}

TEST_F(SpawnTest, PlacedHeroIsKeptAndNoSecondOneSpawns) {
    // The hero has to exist before the creator's first frame, otherwise the creator would spawn
    // its own.
    makeHero();
    makeCreator();
    frames();
    EXPECT_EQ(world->findByName("Player(Clone)"), nullptr);
    EXPECT_EQ(world->findAllWithTag("Player").size(), 1u);
    // The creator leaves the camera alone when it spawns nobody.
    EXPECT_EQ(follow->followTarget(), nullptr);
}

// The template lists three sets, so 0 to 2 pick their own. Number 7 is out of range: it falls back
// to the first set and logs a message.
TEST_F(SpawnTest, SkinFollowsCharacterNumberAtEveryAttempt) {
    const struct {
        int characterNumber;
        const char* set;
        bool logged;
    } rows[] = {
        {0, kSets[0], false}, {2, kSets[2], false}, {1, kSets[1], false}, {7, kSets[0], true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.characterNumber);
        // Cleared for each row, so a message is only ever credited to the number that caused it.
        platform::clearLog();
        manager->characterNumber = row.characterNumber;
        platform::Entity* hero = world->instantiate(heroTemplate(), {0, 5});
        // No frame has been stepped since instantiate, so the skin must already be chosen while
        // the hero is being created.
        EXPECT_EQ(hero->getComponent<platform::Animator>()->controller.path, row.set);
        EXPECT_EQ(platform::logContains("controllers has no set 7"), row.logged);
        world->destroy(hero);
        frames();
    }
}

// A turn multiplies the x scale by -1 whichever way it goes, so scaleX records whether the object
// turned, not where it faces. An object that starts facing left and turns to a hero at x = 5 ends
// facing right with scale -1.
struct Look {
    const char* name;
    float heroX;
    bool startsRight;
    bool facesRight;  // afterwards
    float scaleX;     // afterwards, from 1
};

TEST_F(BeatTest, LevelObjectTurnsToFaceTheHero) {
    // At equal x neither side wins: the last two rows keep their starting direction and scale.
    const Look rows[] = {
        {"hero right, facing right", 5, true, true, 1},
        {"hero left, facing right", -5, true, false, -1},
        {"hero right, facing left", 5, false, true, -1},
        {"hero level with it", 0, true, true, 1},
        {"hero level, facing left", 0, false, false, 1},
    };
    makeHero({0, 0.5f});
    for (const Look& row : rows) {
        SCOPED_TRACE(row.name);
        heroEntity->setPosition({row.heroX, 0.5f});
        platform::Entity* gnome = world->createEntity("Gnome");
        auto* look = gnome->addComponent<quimby::playerLook>();
        look->mirandoDerecha = row.startsRight;
        frames(2);
        EXPECT_EQ(look->mirandoDerecha, row.facesRight);
        EXPECT_FLOAT_EQ(gnome->localScale().x, row.scaleX);
        frames(2);  // turned once, it stays
        EXPECT_FLOAT_EQ(gnome->localScale().x, row.scaleX);
        world->destroy(gnome);
    }
}

// Finding the hero and turning to him happen in separate frames. The first changes only flipX; the
// next flips mirandoDerecha and the scale.
TEST_F(BeatTest, LookerFoundLateMirrorsItsSpriteOnly) {
    platform::Entity* gnome = world->createEntity("Gnome");
    auto* sprite = gnome->addComponent<platform::SpriteRenderer>();
    auto* look = gnome->addComponent<quimby::playerLook>();
    look->flipeaRenderer = true;
    look->mirandoDerecha = false;
    frames();  // no hero yet
    makeHero({5, 0.5f});
    frames();  // found this frame: no turn, but the sprite is mirrored toward him
    EXPECT_FALSE(look->mirandoDerecha);
    EXPECT_TRUE(sprite->flipX);
    frames();
    EXPECT_TRUE(look->mirandoDerecha);
    EXPECT_FLOAT_EQ(gnome->localScale().x, -1);
}

// The trigger callbacks are called directly and no frame is stepped, so the hero stays exactly
// where each row puts him.
TEST_F(BeatTest, LookoutPointsAtTheHeroOnlyWhileHeIsInside) {
    const struct {
        platform::Vec2 hero;
        // The angle is the direction from the post at the origin to the hero, plus the offset. For
        // {-5, 0} that is 180 - 90 = 90, and for {3, 3} it is 45 - 90 = -45.
        float expected;  // degrees, with the offset of -90
    } rows[] = {{{5, 0}, -90}, {{0, 5}, 0}, {{-5, 0}, 90}, {{3, 3}, -45}};
    makeHero({0, 0.5f});
    platform::Entity* post = world->createEntity("Post");
    auto* follows = post->addComponent<quimby::camaraSigue>();
    platform::Entity* turret = world->createEntity("Turret", post);
    follows->camara = turret;
    follows->rotationOffset = -90;
    auto* heroBox = heroEntity->getComponent<platform::BoxCollider>();
    // Entering is what stores the hero in player; the stay calls in the loop then only aim the
    // turret.
    follows->onTriggerEnter(*heroBox);
    ASSERT_EQ(follows->player.get(), hero);
    for (const auto& row : rows) {
        heroEntity->setPosition(row.hero);
        follows->onTriggerStay(*heroBox);
        EXPECT_NEAR(turret->rotation(), row.expected, 1e-3f);
    }
    // Something else staying in the area turns nothing.
    platform::Entity* crate = addArea({1, 1}, {1, 1}, "Untagged");
    follows->onTriggerStay(*crate->getComponent<platform::BoxCollider>());
    EXPECT_NEAR(turret->rotation(), -45, 1e-3f);
}

TEST_F(SpawnTest, WithoutANamedCameraTheScenesFollowCameraTakesTheHero) {
    makeCreator();
    // Has to be cleared before the first frame, when the creator spawns the hero and assigns the
    // camera. With two cameras present the test also fixes the choice: the one left at its default
    // priority gets the hero, and the one set to priority 1 gets nothing.
    creator->camera = nullptr;
    auto* other = world->createEntity("CM low")->addComponent<platform::VirtualCamera>();
    other->priority = 1;
    frames();
    EXPECT_EQ(follow->followTarget(), world->findByName("Player(Clone)"));
    EXPECT_EQ(other->followTarget(), nullptr);
}

}  // namespace
}  // namespace beattest
