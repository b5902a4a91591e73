// Trampolines: a bounce gives the hero his air moves back, a pushable one sounds its falls
// (not in its first 3 s), and a heavy body hitting one knocks.
#include <string>
#include <vector>

#include "abilities/trampolin.h"
#include "beat_fixture.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/template_asset.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"

namespace beattest {
namespace {

using platform::Vec2;

// Trigger, sound and body checks run on the real templates, so a change to either JSON file can
// break these tests with no change in code.
constexpr const char* kFixed = "templates/level/trampoline.json";
constexpr const char* kPushable = "templates/abilities/trampoline_pushable.json";

class TrampolineTest : public BeatTest {
  protected:
    // The base SetUp has to run first because it creates the world that the animator system is
    // added to; without that system the checks for the "bote" state would have no animator being
    // advanced. Rows that call SetUp by hand get this version too.
    void SetUp() override {
        BeatTest::SetUp();
        world->addSystem<platform::AnimatorSystem>();
    }
    platform::Entity* place(const char* path, Vec2 at) {
        return world->instantiate(platform::loadTemplate(*world, path), at);
    }
    static quimby::trampolin& logic(platform::Entity* e) {
        return *e->getComponent<quimby::trampolin>();
    }
    // Only clip `index` makes a sound, long enough to be still playing when counted.
    static void onlyClip(platform::Entity* e, std::size_t index) {
        auto clip = std::make_shared<platform::AudioClip>();
        clip->name = "long";
        // At 44100 samples a second this is 20 s of silence, while the ledge row, for one, ends at
        // 5.7 s of game time. A sound that has started is therefore still there to be counted at
        // the end of a test.
        clip->samples.assign(44100 * 20, 0.0f);
        // The other slots stay null, so a count can only come from the chosen clip. The tests use
        // slot 0 for the bounce, 1 for the fall, 2 for the landing and 3 for the knock.
        logic(e).clip.assign(4, nullptr);
        logic(e).clip[index] = clip;
    }
    // Counts the one-shots the mixer holds for this source at the moment, not those played since
    // the start, hence the long clip.
    int oneShots(platform::Entity* e) {
        auto* audio = world->system<platform::AudioSystem>();
        auto* source = e->getComponent<platform::AudioSource>();
        return static_cast<int>(audio->mixer().oneShotCount(source->mixerSource()));
    }
    // Frames until the hero is sent up by a bounce; false if none comes in `limit` frames.
    bool untilBounced(int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            frames();
            // A bounce sets 20 and the hero's own beat jump 16, so 18 tells them apart. The test
            // must have called makeHero, which sets `body`.
            if (body->velocity.y > 18) return true;
        }
        return false;
    }
};

struct Spent {
    const char* name;
    void (*spend)(quimby::PlayerMovement&);
};

// Whatever the hero used up before, a bounce gives back a dash and a whole flight, in the
// same frame as his jump clock's bounce.
TEST_F(TrampolineTest, BounceGivesTheAirMovesBack) {
    const Spent rows[] = {
        {"right after a dash",
         [](quimby::PlayerMovement& h) { h.canDash = h.Dashground = h.dasheoLevanta = false; }},
        {"after a flight",
         [](quimby::PlayerMovement& h) {
             h.canFly = h.flyLevanta = false;
             h.tiempoVuelo = 0.1f;
         }},
        {"after a flight ended by the button",
         [](quimby::PlayerMovement& h) { h.vuelvoPorBoton = true; }},
    };
    for (const Spent& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        platform::Entity* pad = place(kFixed, {0, 0.25f});
        makeHero({0, 4});
        frames();
        // Spent anew in each row, on the hero just made: the rebuilt world has thrown away the one
        // before.
        row.spend(*hero);
        // It returns in the very frame of the bounce, and no frame runs before the checks below,
        // so moves given back a frame late would fail them.
        ASSERT_TRUE(untilBounced());
        EXPECT_TRUE(hero->canDash);
        EXPECT_TRUE(hero->Dashground);
        EXPECT_TRUE(hero->dasheoLevanta);
        EXPECT_TRUE(hero->flyLevanta);
        EXPECT_TRUE(hero->canFly);
        EXPECT_FALSE(hero->vuelvoPorBoton);
        EXPECT_FALSE(hero->isFlying);
        EXPECT_FLOAT_EQ(hero->tiempoVuelo, 1);
        EXPECT_TRUE(hero->isJumping);
        EXPECT_FLOAT_EQ(body->velocity.y, 20);  // the jump clock's part of the same touch
        // The animator is given one more frame to enter its bounce state.
        frames();
        EXPECT_TRUE(pad->getComponent<platform::Animator>()->isInState("bote"));
    }
}

TEST_F(TrampolineTest, OnlyTheHeroSetsItOff) {
    platform::Entity* pad = place(kFixed, {0, 0.25f});
    onlyClip(pad, 0);
    platform::Entity* crate = world->createEntity("Crate");
    crate->setTag("Untagged");
    crate->setPosition({0, 3});
    crate->addComponent<platform::Rigidbody2D>();
    crate->addComponent<platform::BoxCollider>()->size = {0.5f, 0.5f};
    // The crate has to reach the pad from y = 3 within these frames, or the zero count would prove
    // nothing.
    frames(60);
    EXPECT_EQ(oneShots(pad), 0);
    EXPECT_FALSE(pad->getComponent<platform::Animator>()->isInState("bote"));
}

TEST_F(TrampolineTest, EveryBounceCounts) {
    platform::Entity* pad = place(kFixed, {0, 0.25f});
    onlyClip(pad, 0);
    makeHero({0, 3});
    ASSERT_TRUE(untilBounced());
    // Under his gravity of about 39 units/s² he drops from 20 to below 18 in roughly 0.05 s.
    // Without this wait the next call could return at once on the speed of the first bounce.
    frames(20);  // on his way up again
    ASSERT_TRUE(untilBounced());
    // The first clip is still playing, so two bounces show as two one-shots.
    EXPECT_EQ(oneShots(pad), 2);
}

struct Fall {
    const char* name;
    const char* path;
    Vec2 at;
    // Also the base of the waiting time: a row runs until 2.5 s after it, so the ledge row ends at
    // 5.7 s and the mid-air rows at 2.5 s, inside the quiet first 3 s.
    double shoveAt;  // game time of a push to the right; 0: none
    bool fallSound;
    bool landSound;
};

// A ledge from x = -10 to 0, 2 units up.
TEST_F(TrampolineTest, FallAndLandingSounds) {
    const Fall rows[] = {
        {"pushed off a ledge", kPushable, {-1.2f, 2.5f}, 3.2, true, true},
        {"starting in mid-air", kPushable, {3, 5}, 0, false, false},
        {"fixed, in mid-air", kFixed, {3, 5}, 0, false, false},
    };
    for (const Fall& row : rows) {
        // A count does not tell which clip sounded, so each row runs twice, once with only the
        // fall clip and once with only the landing clip.
        for (std::size_t index : {std::size_t{1}, std::size_t{2}}) {
            SCOPED_TRACE(std::string(row.name) + (index == 1 ? ", fall" : ", landing"));
            TearDown();
            SetUp();
            addBlock({-5, 1.5f}, {10, 1});
            platform::Entity* pad = place(row.path, row.at);
            onlyClip(pad, index);
            if (row.shoveAt > 0) {
                // 3.2 s is just past the quiet time, so the fall that follows may sound.
                until(row.shoveAt);
                EXPECT_TRUE(logic(pad).grounded);
                // Nothing may have sounded while it settled on the ledge, or the final count of 1
                // could come from that instead of the fall.
                EXPECT_EQ(oneShots(pad), 0);
                pad->getComponent<platform::Rigidbody2D>()->velocity.x = 4;
            }
            until(row.shoveAt + 2.5);
            EXPECT_EQ(oneShots(pad), (index == 1 ? row.fallSound : row.landSound) ? 1 : 0);
            EXPECT_FALSE(logic(pad).cayendo);
        }
    }
}

TEST_F(TrampolineTest, BodyTypeFollowsMovible) {
    for (bool movible : {false, true}) {
        SCOPED_TRACE(movible ? "movible" : "fixed");
        TearDown();
        SetUp();
        platform::Entity* pad = place(kPushable, {0, 0.5f});
        // Set before the first frame, on the same template in both rows, so the flag alone decides
        // the body type seen one frame later.
        logic(pad).movible = movible;
        frames();
        EXPECT_EQ(pad->getComponent<platform::Rigidbody2D>()->bodyType,
                  movible ? platform::BodyType::Dynamic : platform::BodyType::Kinematic);
    }
}

struct Hit {
    const char* layer;
    int knocks;
};

// No mass is set on the weight: size and height are equal in both rows, and only the layer makes
// it count as heavy.
TEST_F(TrampolineTest, AHeavyBodyKnocksOnIt) {
    const Hit rows[] = {{"paraTrampolin", 1}, {"Default", 0}};
    for (const Hit& row : rows) {
        SCOPED_TRACE(row.layer);
        TearDown();
        SetUp();
        platform::Entity* pad = place(kPushable, {0, 0.5f});
        onlyClip(pad, 3);
        frames();
        platform::Entity* weight = world->createEntity("Weight");
        // The name is looked up in the current world, which is new for each row.
        weight->setLayer(platform::LayerMask::nameToLayer(*world, row.layer));
        weight->setPosition({0, 3});
        weight->addComponent<platform::Rigidbody2D>();
        weight->addComponent<platform::BoxCollider>()->size = {0.6f, 0.6f};
        frames(60);
        EXPECT_EQ(oneShots(pad), row.knocks);
    }
}

}  // namespace
}  // namespace beattest
