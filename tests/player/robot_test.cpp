// The robot form: the magazine of three shots, the pound and heavy hits, and head bumps.
#include "case_names.h"
#include "hero_fixture.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/template_asset.h"
#include "platform/render/camera_noise.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/virtual_camera.h"

namespace herotest {
namespace {

using platform::Vec2;

// Gives the hero the robot's equipment before the first frame is stepped: magazine marker, shot
// template, refill sound, heavy-hit sound and a camera whose noise can be read.
class Robot : public HeroTest {
  protected:
    void SetUp() override {
        HeroTest::SetUp();
        hero->robotizado = true;
        platform::Entity* marker = world->createEntity("Magazine");
        hero->marcadorDisparos = marker->addComponent<platform::SpriteRenderer>();
        // Three shots need four pictures, because the index counts the shots spent: 0 is a full
        // magazine and 3 an empty one.
        for (int i = 0; i < 4; ++i) {
            auto frame = std::make_shared<platform::SpriteFrame>();
            frame->reference = "shots_" + std::to_string(i);
            hero->spriteDisparos.emplace_back(frame);
        }
        hero->disparoGo = platform::loadTemplate(*world, "hero/disparo.json");
        platform::Entity* refill = world->createEntity("Refill");
        refillSound = refill->addComponent<platform::AudioSource>();
        // Without this the source could start by itself, and isPlaying would no longer prove that
        // a shot came back.
        refillSound->playOnAwake = false;
        refillSound->clip = longClip();
        hero->audioAumentoDisparo = refillSound;

        platform::Entity* camera = world->createEntity("FollowCamera");
        camera->addComponent<platform::VirtualCamera>();
        noise = camera->addComponent<platform::CameraNoise>();
        platform::Entity* heavy = world->createEntity("Heavy");
        heavySound = heavy->addComponent<platform::AudioSource>();
        heavySound->playOnAwake = false;
        hero->golpesTochos = heavySound;
        // The long clip keeps a heavy landing's one-shot alive, so oneShots can still count it
        // when the test looks.
        hero->aterrizaje2 = {longClip()};
    }
    int shots() const { return static_cast<int>(world->findAllWithTag("disparo").size()); }
    // Finds which magazine picture the marker shows now; -1 means it shows none of the four.
    int markerEntry() const {
        const auto& sprites = hero->spriteDisparos;
        auto it = std::find(sprites.begin(), sprites.end(), hero->marcadorDisparos->sprite);
        return it == sprites.end() ? -1 : static_cast<int>(it - sprites.begin());
    }

    platform::AudioSource* refillSound = nullptr;
    platform::AudioSource* heavySound = nullptr;
    platform::CameraNoise* noise = nullptr;
};

TEST_F(Robot, FourQuickPressesFireThreeShotsAndOneComesBack) {
    standOnGround();
    seconds(0.5);
    EXPECT_EQ(markerEntry(), 0);
    EXPECT_TRUE(hero->marcadorDisparos->entity().activeSelf());

    std::vector<int> entries;
    // Each pass takes 7 frames, so all four presses fit into 0.56 s, before any shot is refilled.
    // The fourth finds the magazine empty, which is why the last two entries are both 3.
    for (int press = 0; press < 4; ++press) {
        key("Space", true);
        frames();
        key("Space", false);
        frames(6);  // 0.14 s between presses
        entries.push_back(markerEntry());
    }
    EXPECT_EQ(shots(), 3);
    EXPECT_EQ(hero->numeroDisparos, 0);
    EXPECT_EQ(entries, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_FALSE(refillSound->isPlaying());

    seconds(1.1);
    EXPECT_EQ(hero->numeroDisparos, 1);
    EXPECT_TRUE(refillSound->isPlaying());
    // The marker is read one frame after the count, so its picture has time to follow. With one
    // shot back, two are spent and entry 2 is due.
    frames();
    EXPECT_EQ(markerEntry(), 2);
}

TEST_F(Robot, HoldingTheTouchFireButtonFiresABurst) {
    standOnGround();
    seconds(0.5);
    hero->botonVueloUI = true;
    // The button stays down for all 20 frames, so the three shots come from one hold, and the
    // empty magazine stops the burst there.
    seconds(0.4);
    EXPECT_EQ(shots(), 3);
    hero->botonVueloUI = false;
}

// The muzzle sits in front of the hero and turns with him, so a shot appears ahead of him both
// ways (it stayed on his right when he faced left).
TEST_F(Robot, TheMuzzleTurnsWithTheHero) {
    platform::Entity* muzzle = world->createEntity("Canon");
    muzzle->setParent(&hero->entity(), false);
    muzzle->setLocalPosition({0.55f, 0.05f});
    hero->targetRobotizado = muzzle;
    platform::SpriteRenderer* sprite = hero->entity().addComponent<platform::SpriteRenderer>();
    hero->renderPlayer = sprite;
    standOnGround();
    seconds(0.5);
    // Fires one shot and returns its x relative to the hero. The frame after flipX lets the muzzle
    // turn before the key goes down. The shots are destroyed at the end so that the next call
    // again finds exactly one.
    auto fireAndFind = [&](bool facingLeft) {
        sprite->flipX = facingLeft;
        frames();
        key("Space", true);
        frames();
        key("Space", false);
        auto fired = world->findAllWithTag("disparo");
        EXPECT_EQ(fired.size(), 1u);
        // EXPECT_EQ does not stop the test, so an empty result has to be handled before back() is
        // called.
        float x = fired.empty() ? 0 : fired.back()->position().x;
        for (platform::Entity* shot : fired) world->destroy(shot);
        frames(6);
        return x - hero->entity().position().x;
    };
    // A shot on the wrong side would be 1.1 units off, well outside the tolerance of 0.3. Facing
    // left comes first, so the second call also proves that the muzzle turns back.
    EXPECT_NEAR(fireAndFind(true), -0.55f, 0.3f) << "facing left";
    EXPECT_NEAR(fireAndFind(false), 0.55f, 0.3f) << "facing right again";
}

TEST_F(Robot, APoundMakesTheNextLandingHeavy) {
    manager->gamepadConnected = true;
    airborneAtTop(4);
    key("J", true);
    frames();
    EXPECT_TRUE(hero->impactoTocho);
    EXPECT_FLOAT_EQ(body->velocity.y, -15);
    // Releasing the key in mid-air must not cancel the pound; impactoTocho lasts until the landing
    // uses it up.
    key("J", false);
    framesUntil([&] { return hero->isGrounded; });
    EXPECT_EQ(oneShots(*heavySound), 1);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 2);
    EXPECT_FLOAT_EQ(noise->frequencyGain, 1);
    EXPECT_FALSE(hero->impactoTocho);
    // Six frames later the shake has to be over, with the gain back at 0.
    seconds(0.12);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0);
}

TEST_F(Robot, AnUpThrustIntoACeilingIsAHeavyHit) {
    manager->gamepadConnected = true;
    // The underside of this block is at y = 6.5, 2.5 units above the hero's starting height of 4.
    addBlock({0, 7}, {10, 1});
    airborneAtTop(4);
    key("L", true);
    frames();
    EXPECT_TRUE(hero->cabezaTocha);
    framesUntil([&] { return oneShots(*heavySound) > 0; }, 60);
    EXPECT_EQ(oneShots(*heavySound), 1);
    EXPECT_FALSE(hero->cabezaTocha);
}

// The first two flags set up the ceiling and the load; bumped and dynamiteTouched are what the
// jump must leave behind.
struct BumpCase {
    const char* name;
    bool oneWay;
    bool carryingDynamite;
    bool bumped;
    bool dynamiteTouched;
};

class HeadBump : public HeroTest, public ::testing::WithParamInterface<BumpCase> {};

TEST_P(HeadBump, OnlySolidCeilingsSound) {
    platform::Entity* e = world->createEntity("Bump");
    auto* bumpSound = e->addComponent<platform::AudioSource>();
    bumpSound->playOnAwake = false;
    bumpSound->clip = longClip();
    hero->golpeCabeza = bumpSound;
    hero->tengoTnt = GetParam().carryingDynamite;
    addBlock({0, 3}, {10, 0.5f}, GetParam().oneWay);
    standOnGround();
    jump(16);
    frames(12);  // up to the ceiling, not yet back on the ground
    EXPECT_EQ(bumpSound->isPlaying(), GetParam().bumped);
    EXPECT_EQ(hero->golpeadoCabeza, GetParam().bumped);
    EXPECT_EQ(hero->tocoTechoTnt, GetParam().dynamiteTouched);
    // Holds in every case, but only the Dynamite case starts with tengoTnt true, so there it
    // proves that the load was dropped.
    EXPECT_FALSE(hero->tengoTnt);
}

INSTANTIATE_TEST_SUITE_P(Ceilings, HeadBump,
                         ::testing::Values(BumpCase{"Solid", false, false, true, false},
                                           BumpCase{"OneWay", true, false, false, false},
                                           // the first contact point drops the dynamite, the
                                           // second one of the flat ceiling still knocks
                                           BumpCase{"Dynamite", false, true, true, true}),
                         testsupport::caseNames([](const BumpCase& c) { return c.name; }));

}  // namespace
}  // namespace herotest
