// Death and the reload, the death counter with its skull stages and the 99th death, and the
// self-contained deathManager.
#include <filesystem>
#include <fstream>
#include <optional>

#include "beat_fixture.h"
#include "core/saveManager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/services/games_service.h"
#include "platform/services/games_service_system.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "player/deathCounter.h"
#include "player/deathManager.h"
#include "progression/resultMenu.h"

namespace beattest {

// The level's result screen; the counter writes two of its fields.
using quimby::resultMenu;

namespace {
namespace fs = std::filesystem;

// A square sprite with only its size set. Callers pass different widths, so a picture that brings
// its own size can be recognised by it.
platform::Sprite sizedSprite(float width) {
    platform::SpriteFrame frame;
    frame.width = width;
    frame.height = width;
    return platform::Sprite(std::make_shared<platform::SpriteFrame>(frame));
}

// Adds a temporary user data folder, a result screen and a builder for the death counter to the
// beat fixture. Saves land in the temporary folder for the length of a test, which lets saved()
// tell whether the code under test wrote one.
class DeathTest : public BeatTest {
  protected:
    TempFolder folder;
    // Initialised from folder, so it has to stay declared after it.
    fs::path data = folder.path();
    resultMenu* result = nullptr;
    platform::Sprite authored = sizedSprite(7);

    void SetUp() override {
        BeatTest::SetUp();
        platform::setUserDataFolder(data);
        result = world->createEntity("Result")->addComponent<resultMenu>();
    }
    // The folder setting is dropped last, so whatever the base teardown runs still sees the
    // temporary folder.
    void TearDown() override {
        BeatTest::TearDown();
        platform::setUserDataFolder({});
    }

    // Builds a counter by hand with its text, skull picture, stage sprites and sound. Everything
    // is filled in before the next frame runs, so the counter never runs a frame half wired.
    // Sprite i is 100 * (i + 1) wide: 100 for stage 0, 600 for stage 5.
    quimby::deathCounter* makeCounter() {
        platform::Entity* e = world->createEntity("Contador");
        e->addComponent<platform::Canvas>();
        auto* counter = e->addComponent<quimby::deathCounter>();
        counter->contadorMuertes = world->createEntity("Numero", e)->addComponent<platform::Text>();
        platform::Entity* skull = world->createEntity("Calavera", e);
        skull->addComponent<platform::UiRect>();
        counter->calavera = skull->addComponent<platform::Image>();
        counter->calavera->sprite = authored;
        for (int i = 0; i < quimby::deathCounter::kSkullStages; ++i)
            counter->calaveraSprites.push_back(sizedSprite(100.0f * static_cast<float>(i + 1)));
        auto* sound = e->addComponent<platform::AudioSource>();
        // Must stay off: the tests read isPlaying() to learn whether the counter itself started
        // the sound.
        sound->playOnAwake = false;
        sound->clip = silentClip();
        return counter;
    }
    bool saved() const { return fs::exists(quimby::saveManager::saveFilePath()); }
};

struct Stage {
    int deaths;
    int stage;  // -1: the authored picture stays
};

// The rows sit on both sides of the limits 5, 10, 20, 30, 40 and 99: 39 deaths give stage 3 and 40
// give stage 4. The row with 140 shows that the last stage has no upper end there.
TEST_F(DeathTest, SkullStagesFollowTheVisitsDeaths) {
    const Stage rows[] = {{0, -1}, {4, -1}, {5, 0},  {9, 0},  {10, 1}, {19, 1}, {20, 2},
                          {29, 2}, {30, 3}, {39, 3}, {40, 4}, {98, 4}, {99, 5}, {140, 5}};
    // Deaths of earlier visits never count toward the skull.
    manager->muertesTotales = 500;
    for (const Stage& row : rows) {
        SCOPED_TRACE(row.deaths);
        // Set before the counter is made, because each row checks what a new counter shows for
        // deaths that already happened.
        manager->muertes = row.deaths;
        quimby::deathCounter* counter = makeCounter();
        frames();
        EXPECT_EQ(counter->contadorMuertes->text, std::to_string(row.deaths));
        const platform::Sprite expected =
            row.stage < 0 ? authored
                          : counter->calaveraSprites[static_cast<std::size_t>(row.stage)];
        EXPECT_EQ(counter->calavera->sprite, expected);
        // The three largest skulls bring their own size (100 canvas units per world unit).
        const float side = counter->calavera->getComponent<platform::UiRect>()->size().x;
        // Stages 0 to 2 keep the rect's 100 although their sprites are 100, 200 and 300 wide; from
        // stage 3 on the sprite decides.
        if (row.stage >= 3) {
            EXPECT_FLOAT_EQ(side, expected.worldSize().x * 100);
        } else {
            EXPECT_FLOAT_EQ(side, 100);  // the rect as made
        }
        world->destroy(&counter->entity());
        frames();
    }
}

// Tells two moments apart. The death itself changes the number, the skull and numSkinSecreta; the
// counter made afterwards stores the rare thing, saves, plays the sound and has the achievement
// completed.
TEST_F(DeathTest, NinetyNinthDeathShowsAtOnceAndUnlocksAfterTheReload) {
    makeHero();
    // One short, so a single Muerte() reaches 99.
    manager->muertes = 98;
    manager->estoyConectado = true;
    platform::GamesServiceConfig config;
    std::ifstream catalog(std::string(QUIMBY_SOURCE_DIR) + "/content/achievements.json");
    config.catalog =
        platform::AchievementCatalog::fromJson(nlohmann::json::parse(catalog), "achievements.json");
    config.dataFolder = data;
    world->addSystem<platform::GamesServiceSystem>(std::move(config));
    platform::GamesService* service = platform::gamesService(*world);
    service->activate();
    service->authenticate({});
    quimby::deathCounter* counter = makeCounter();
    frames(2);

    // No frame runs between the death and the checks below, so the number and the skull have to
    // change within this call.
    hero->Muerte();
    EXPECT_EQ(manager->muertes, 99);
    EXPECT_EQ(counter->contadorMuertes->text, "99");
    EXPECT_EQ(counter->calavera->sprite, counter->calaveraSprites[5]);
    EXPECT_EQ(result->numSkinSecreta, 1);
    // Nothing is stored or reported before the reload.
    EXPECT_FALSE(manager->cosasRaras[0]);
    EXPECT_FALSE(saved());

    // The reloaded level's counter starts with 99.
    world->destroy(&counter->entity());
    frames();
    counter = makeCounter();
    frames();
    EXPECT_TRUE(manager->cosasRaras[0]);
    EXPECT_TRUE(result->daleSkinRara);
    EXPECT_TRUE(saved());
    EXPECT_TRUE(counter->aud->isPlaying());
    frames(3);
    // Stays empty if the callback never comes or the list lacks the id, so the last comparison
    // fails in those cases too.
    std::optional<bool> completed;
    service->loadAchievements([&](std::optional<std::vector<platform::AchievementInfo>> list) {
        for (const auto& a : list.value_or(std::vector<platform::AchievementInfo>{}))
            if (a.id == service->achievementId("achDeaths99")) completed = a.completed;
    });
    frames(3);
    EXPECT_EQ(completed, std::optional<bool>(true));

    // The 100th death reports again but stores nothing again, and stays silent.
    fs::remove(quimby::saveManager::saveFilePath());
    // The save file and this flag are left over from the 99th death. Both are cleared first, so
    // either one coming back would be the work of the new counter.
    result->daleSkinRara = false;
    manager->muertes = 100;
    world->destroy(&counter->entity());
    frames();
    counter = makeCounter();
    frames();
    EXPECT_FALSE(saved());
    EXPECT_FALSE(result->daleSkinRara);
    EXPECT_FALSE(counter->aud->isPlaying());
}

// Starts at 99 deaths with the connection flag off and no games service added; storing the rare
// thing must depend on neither.
TEST_F(DeathTest, WithoutTheServiceTheRareThingIsStillStored) {
    manager->muertes = 99;
    manager->estoyConectado = false;
    makeCounter();
    frames();
    EXPECT_TRUE(manager->cosasRaras[0]);
    EXPECT_TRUE(saved());
}

TEST_F(DeathTest, TwoHazardsInOneFrameCountOneDeath) {
    makeHero({0, 0.5f});
    makeCounter();
    frames();
    // The two areas overlap on the hero and are added between frames, so both can reach him in the
    // same one. Each total must still rise by one, not two.
    addArea({0, 0.5f}, {2, 2}, "Death");
    addArea({0.2f, 0.5f}, {2, 2}, "Death");
    frames(2);
    EXPECT_FALSE(hero->EstaVivo);
    EXPECT_EQ(manager->muertes, 1);
    EXPECT_EQ(manager->muertesTotales, 1);
}

// A content folder with one level: ground, a hero and a "Death" area around his spawn.
class ReloadTest : public DeathTest {
  protected:
    // The hero's 0.8 x 1 box starts wholly inside the 2 x 2 trigger, so he dies without any input.
    // build.json gives the scene file the name "nivel" that loadSceneNow asks for.
    void writeLevel() const {
        folder.write("content/build.json",
                     R"({"scenes": [{"name": "nivel", "file": "scenes/nivel.json"}]})");
        folder.write("content/scenes/nivel.json", R"({"entities": [
          {"name": "Suelo", "position": [0, -0.5],
           "components": [{"type": "BoxCollider", "size": [40, 1]}]},
          {"name": "Pinchos", "tag": "Death", "position": [0, 0.5],
           "components": [{"type": "BoxCollider", "size": [2, 2], "isTrigger": true}]},
          {"name": "Player", "tag": "Player", "position": [0, 0.5],
           "components": [{"type": "Rigidbody2D", "gravityScale": 4, "freezeRotation": true},
                          {"type": "BoxCollider", "size": [0.8, 1]},
                          {"type": "AudioSource", "playOnAwake": false},
                          {"type": "PlayerMovement"}, {"type": "jumpClock"}]}]})");
    }
};

TEST_F(ReloadTest, LevelReloadsOneSecondAfterTheDeathWithOneMoreDeath) {
    writeLevel();
    makeWorld(std::make_shared<platform::Content>((data / "content").string()));
    world->loadSceneNow("nivel");

    std::optional<double> reloadedAt;
    int deathsAtReload = -1;
    bool freshHeroAlive = false;
    // Added after the first load, so the first call comes from the reload.
    world->addSceneLoadedHandler(*manager, [&](const platform::SceneInfo&) {
        reloadedAt = world->time().gameTime();
        deathsAtReload = manager->muertes;
        auto* fresh = world->findFirst<quimby::PlayerMovement>();
        // Read inside the handler because the new hero also starts in the spikes and would soon be
        // dead as well.
        freshHeroAlive = fresh && fresh->EstaVivo;
    });
    auto* first = world->findFirst<quimby::PlayerMovement>();
    // The reload destroys this hero while the loop still asks about him. The Ref then turns false,
    // where a raw pointer would dangle.
    platform::Ref<quimby::PlayerMovement> firstHero(first);
    std::optional<double> diedAt;
    // The limit of 150 steps makes a reload that never comes end in a failed ASSERT instead of an
    // endless loop.
    for (int i = 0; i < 150 && !reloadedAt; ++i) {
        world->step(kFrame);
        if (!diedAt && firstHero && !firstHero->EstaVivo) diedAt = world->time().gameTime();
    }
    ASSERT_TRUE(diedAt.has_value());
    ASSERT_TRUE(reloadedAt.has_value());
    // The death is noticed only between steps, so the measured second may be off by one frame.
    EXPECT_NEAR(*reloadedAt - *diedAt, 1.0, kFrame + 1e-6);
    EXPECT_EQ(deathsAtReload, 1);
    EXPECT_TRUE(freshHeroAlive);
    EXPECT_FALSE(firstHero);  // the old hero went with the old scene
}

TEST_F(BeatTest, DeathManagerRespawnsAtOnceAtTheFirstPoint) {
    platform::Entity* spot = world->createEntity("Respawn");
    spot->setPosition({-5, 3});
    platform::Entity* other = world->createEntity("Respawn2");
    other->setPosition({9, 9});
    platform::Entity* walker = world->createEntity("Walker");
    walker->setPosition({4, 0.5f});
    auto* walkerBody = walker->addComponent<platform::Rigidbody2D>();
    walker->addComponent<platform::BoxCollider>()->size = {0.8f, 1};
    auto* dm = walker->addComponent<quimby::deathManager>();
    // Two points far apart show which one is chosen: the walker must end at {-5, 3}, not {9, 9}.
    dm->zonasRespawn = {spot, other};
    dm->rb = walkerBody;
    EXPECT_TRUE(dm->EstaVivo);
    frames();
    platform::Entity* spikes = addArea({4, 0.5f}, {2, 2}, "Death");
    // Called by hand and checked with no frame in between, so the move to the point has to be
    // finished, with the walker alive and free to move, when the call returns.
    dm->onTriggerEnter(*spikes->getComponent<platform::BoxCollider>());
    EXPECT_TRUE(dm->EstaVivo);
    EXPECT_FALSE(walkerBody->frozenAll());
    EXPECT_FLOAT_EQ(walker->position().x, -5);
    EXPECT_FLOAT_EQ(walker->position().y, 3);
}

}  // namespace
}  // namespace beattest
