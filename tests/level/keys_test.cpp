// A key and the barrier its Locker holds shut.
#include "case_names.h"
#include "keys_fixture.h"
#include "level/Key.h"
#include "level/Locker.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace leveltest {
namespace {

using nlohmann::json;

class KeyTest : public LevelObjectsTest {
  protected:
    quimby::Key* key = nullptr;
    quimby::Locker* locker = nullptr;

    void loadKeyAndBarrier() {
        load({placed("key", "key"),
              placed("barrier", "locked_barrier", {{"Locker", {{"key", "key"}}}})});
        key = component<quimby::Key>("key");
        locker = component<quimby::Locker>("barrier");
        ASSERT_TRUE(key && locker);
    }
    bool locksOpen() const {
        for (const auto& lock : locker->cerradura)
            if (!lock || !lock->getBool(quimby::Locker::kAbrir)) return false;
        return !locker->cerradura.empty();
    }
};

TEST_F(KeyTest, TakenByTheHeroItOpensItsBarrierAndGoes) {
    loadKeyAndBarrier();
    EXPECT_FALSE(key->abrir);
    EXPECT_FALSE(key->particulas->isPlaying());
    key->onTriggerEnter(hero());
    EXPECT_TRUE(key->abrir);
    EXPECT_FALSE(key->coll->enabled());
    EXPECT_FALSE(key->sprite->enabled());
    EXPECT_TRUE(key->particulas->isPlaying());

    // The locker sees the taken key in its next update.
    frames();
    EXPECT_TRUE(locker->explosionReproducida);
    EXPECT_TRUE(locksOpen());
    EXPECT_TRUE(locker->explosion);

    seconds(0.96);  // 0.98 s after the taking: both still here
    EXPECT_NE(entity("key"), nullptr);
    EXPECT_NE(entity("barrier"), nullptr);
    seconds(0.04);
    EXPECT_EQ(entity("key"), nullptr);  // a second after
    EXPECT_NE(entity("barrier"), nullptr);
    seconds(0.06);
    EXPECT_NE(entity("barrier"), nullptr);  // 1.08 s
    seconds(0.04);
    EXPECT_EQ(entity("barrier"), nullptr);  // 1.1 s after the taking
}

struct Toucher {
    const char* name;
    bool takes;
};

class KeyToucherTest : public KeyTest, public ::testing::WithParamInterface<Toucher> {};

TEST_P(KeyToucherTest, OnlyTheHeroTakesIt) {
    loadKeyAndBarrier();
    const std::string which = GetParam().name;
    platform::Collider& body = which == "hero" ? hero() : which == "shot" ? shot() : stone();
    key->onTriggerEnter(body);
    frames();
    EXPECT_EQ(key->abrir, GetParam().takes);
    EXPECT_EQ(locker->explosionReproducida, GetParam().takes);
}

INSTANTIATE_TEST_SUITE_P(Bodies, KeyToucherTest,
                         ::testing::Values(Toucher{"hero", true}, Toucher{"shot", false},
                                           Toucher{"stone", false}),
                         testsupport::caseNames([](const Toucher& c) { return c.name; }));

TEST_F(KeyTest, TheBarrierBurstsOnceAndAKeyIsTakenOnce) {
    loadKeyAndBarrier();
    key->onTriggerEnter(hero());
    key->onTriggerEnter(hero());  // two bodies of the hero in one step
    seconds(0.64);                // the locker looks in the next frame, then waits 0.6 s
    auto* audio = world->system<platform::AudioSystem>();
    const auto burst = locker->explosion->mixerSource();
    ASSERT_TRUE(audio->mixer().isPlaying(burst));
    // The burst plays on from its start, never started over while the key stays taken.
    seconds(0.3);
    EXPECT_GT(audio->mixer().position(burst), 0.2);
    EXPECT_TRUE(key->abrir);
}

TEST_F(KeyTest, ALockerThatMissedItsKeyNeverOpens) {
    loadKeyAndBarrier();
    locker->setEnabled(false);  // it does not look while the key is taken and goes
    key->onTriggerEnter(hero());
    seconds(1.1);
    ASSERT_EQ(entity("key"), nullptr);
    locker->setEnabled(true);
    seconds(2);
    EXPECT_FALSE(locker->explosionReproducida);
    EXPECT_FALSE(locksOpen());
    EXPECT_NE(entity("barrier"), nullptr);
}

}  // namespace
}  // namespace leveltest
