// The witch boss in a small arena: her first phase (spells, the jump, hits on the ground) and
// her second (the shield, the structures, the hero swept back to his start, the won level).
// Her animations' calls are made here as her animations make them.
#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "abilities/jumpClock.h"
#include "case_names.h"
#include "core/gameMANAGEMENT.h"
#include "enemies/spellaBossLogic.h"
#include "enemies/spellaBossLogicFaseDos.h"
#include "game_world.h"
#include "level/estructuraLogic.h"
#include "level_objects_fixture.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/template_asset.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/games_service.h"
#include "platform/services/games_service_system.h"
#include "platform/storage/data_folder.h"
#include "progression/Medal.h"
#include "progression/timerClock.h"
#include "temp_folder.h"

namespace levelobjects {
namespace {

using platform::Vec2;

// Common arena for both phases: the manager, the games service, the music and the objects her
// logic switches on and off. Her body comes from witchBody(), and each phase adds its own logic to
// it. Tests drive her by calling what her animations would call and by sending in the hero or a
// shot.
class WitchTest : public LevelObjectsTest {
  protected:
    static constexpr Vec2 kWitchAt{5, 1.5f};
    testsupport::TempFolder folder;
    quimby::gameMANAGEMENT* manager = nullptr;
    platform::AudioSource* music = nullptr;
    quimby::jumpClock* beat = nullptr;
    std::vector<platform::Entity*> icons;
    std::vector<platform::Entity*> shooters;
    platform::Animator* fairy = nullptr;

    void SetUp() override {
        LevelObjectsTest::SetUp();
        // Her defeat loads the outro, whose credits listen for the skip button.
        platform::InputSystem::install(*world);
        // Set before the manager is added, so that saved data goes to the temporary folder and not
        // to the user's own.
        platform::setUserDataFolder(folder.path());
        manager = gametest::addNewGameManager(*world);
        manager->music = 0.7f;
        platform::GamesServiceConfig config;
        std::ifstream catalog(std::string(QUIMBY_SOURCE_DIR) + "/content/achievements.json");
        config.catalog = platform::AchievementCatalog::fromJson(nlohmann::json::parse(catalog),
                                                                "achievements.json");
        config.dataFolder = folder.path();
        world->addSystem<platform::GamesServiceSystem>(std::move(config));
        music = world->createEntity("Music")->addComponent<platform::AudioSource>();
        music->playOnAwake = false;
        // The clip is silent and loops, so it does not run out by itself. If it is no longer
        // playing, something stopped it.
        music->loop = true;
        auto tune = std::make_shared<platform::AudioClip>();
        tune->name = "tune";
        tune->samples.assign(44100, 0.0f);
        music->clip = tune;
        manager->audioGame = music;
        beat = heroEntity->addComponent<quimby::jumpClock>();
        fairy = world->createEntity("Hada")->addComponent<platform::Animator>();
        // One test runs SetUp again on the same fixture, so the icons of the earlier world have to
        // be dropped. The shooters are replaced as a whole below.
        icons.clear();
        for (int i = 0; i < 6; ++i) {
            icons.push_back(world->createEntity("Vida" + std::to_string(i)));
            // The icons start hidden and the shooters start on, the opposite of what her start
            // should leave, so the checks see a real change.
            icons.back()->setActive(false);
        }
        shooters = {world->createEntity("Disparador0"), world->createEntity("Disparador1")};
    }
    void TearDown() override {
        // The world comes down first, while the data folder still points to the temporary one;
        // only then is the setting cleared.
        LevelObjectsTest::TearDown();
        platform::setUserDataFolder({});
    }

    // The witch's body: her trigger area, her sound and her animator.
    platform::Entity* witchBody(const std::string& name) {
        platform::Entity* e = world->createEntity(name);
        e->setPosition(kWitchAt);
        auto* box = e->addComponent<platform::BoxCollider>();
        // A trigger reports the touch without pushing the hero or a shot away, so both can be
        // placed right inside her.
        box->isTrigger = true;
        box->size = {1, 2};
        e->addComponent<platform::AudioSource>()->playOnAwake = false;
        e->addComponent<platform::Animator>();
        return e;
    }
    quimby::spellaBossLogic* firstPhase() {
        auto* w = witchBody("Spella")->addComponent<quimby::spellaBossLogic>();
        // Everything she refers to is handed over before the first frame, because she hides the
        // shooters, shows her lives and holds the fairy as she starts. The fight itself waits for
        // activaBoss().
        w->ATAQUEPinchos = {
            platform::loadTemplate(*world, "templates/enemies/witch_spikes_a.json"),
            platform::loadTemplate(*world, "templates/enemies/witch_spikes_b.json")};
        w->ATAQUEGnomos = platform::loadTemplate(*world, "templates/enemies/witch_gnomes.json");
        for (auto* icon : icons) w->vidas.push_back(icon);
        for (auto* shooter : shooters) w->disparadores.push_back(shooter);
        w->animHada = fairy;
        frames();
        return w;
    }
    // Attack copies spawned so far, in order, by their names.
    std::vector<std::string> attacks() const {
        std::vector<std::string> names;
        for (const auto& e : world->entities())
            if (!e->parent() && e->name().rfind("Witch", 0) == 0) names.push_back(e->name());
        return names;
    }
    // The hero walks into her and out again.
    void touch(const platform::Entity& witch) {
        // Two frames inside and two far away make one complete touch, so the next call enters her
        // afresh.
        heroTo(witch.position(), 2);
        heroTo(kAway, 2);
    }
    platform::Entity* shot(Vec2 at) {
        platform::Entity* e = world->createEntity("shot");
        // Only the tag makes this a shot. It has no shot logic, so it neither bursts nor moves,
        // and without gravity it stays inside her until it is destroyed.
        e->setTag("disparo");
        e->setPosition(at);
        e->addComponent<platform::Rigidbody2D>()->gravityScale = 0;
        auto* box = e->addComponent<platform::BoxCollider>();
        box->size = {0.3f, 0.3f};
        box->isTrigger = true;
        return e;
    }
    // One shot flies into her and is gone.
    void shoot(const platform::Entity& witch) {
        platform::Entity* s = shot(witch.position());
        // The shot appears inside her and two frames let the contact be reported. Removing it and
        // running one more frame ends that contact, so each call counts as one hit.
        frames(2);
        world->destroy(s);
        frames(1);
    }
    std::vector<bool> shown(const std::vector<platform::Entity*>& entities) const {
        std::vector<bool> active;
        for (auto* e : entities) active.push_back(e->activeSelf());
        return active;
    }
    void signIn() {
        platform::GamesService* service = platform::gamesService(*world);
        service->activate();
        service->authenticate({});
        // The manager keeps its own flag beside the service's state, and both must say that the
        // player is connected. The frames give the service time to finish its answers.
        manager->estoyConectado = true;
        frames(2);
    }
    // The outro loaded, or its load logged where the build has no outro scene.
    bool outroAsked() const {
        return world->activeScene().name == "animacionOutro" ||
               platform::logContains("'animacionOutro'");
    }
    bool witchDefeatedReported() {
        platform::GamesService* service = platform::gamesService(*world);
        bool done = false;
        // The answer may come a few frames later, so `done` is read only after they have run. The
        // callback holds a reference to it and must have finished before this returns. An absent
        // list counts as no achievement.
        service->loadAchievements([&](std::optional<std::vector<platform::AchievementInfo>> list) {
            for (const auto& a : list.value_or(std::vector<platform::AchievementInfo>{}))
                if (a.completed && a.id == service->achievementId("achWitchDefeated")) done = true;
        });
        frames(2);
        return done;
    }
};

// ---------------------------------------------------------------------------------------
// First phase

TEST_F(WitchTest, AtTheStartTheMusicIsSilentTheShootersOffTheFairyHeldAndHerLivesShown) {
    // The music is already playing before she appears, so the silence checked below is her doing.
    music->play();
    quimby::spellaBossLogic* w = firstPhase();
    EXPECT_FLOAT_EQ(w->audioOriginal, 0.7f);
    EXPECT_EQ(shown(icons), std::vector<bool>(6, true));
    EXPECT_EQ(shown(shooters), (std::vector<bool>{false, false}));
    EXPECT_EQ(fairy->speed(), 0);
    w->activaBoss();
    seconds(12);
    EXPECT_EQ(music->volume, 0) << "silent through the fight until daleSonido";
    EXPECT_FALSE(music->isPlaying());
    w->daleSonido();
    // The volume returns to the value she stored at her start, which is the manager's 0.7.
    EXPECT_FLOAT_EQ(music->volume, 0.7f);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(WitchTest, TheFirstSpellComesASecondAfterActivaBossThenEveryFourAndTheJumpTakesASlot) {
    quimby::spellaBossLogic* w = firstPhase();
    seconds(3);
    EXPECT_TRUE(attacks().empty()) << "nothing before activaBoss";
    w->activaBoss();
    // Two spells make a round, and the slot after them goes to the jump.
    EXPECT_EQ(w->minimoAtaques, 2);
    struct Moment {
        double at;  // seconds after activaBoss
        std::size_t attacks;
        std::int32_t contadorAtaques;
    };
    // Each interval may end a frame late (the wait is counted in frame steps), so every
    // moment is looked at a little before and after its nominal time.
    const Moment moments[] = {
        {0.9, 0, 0},  {1.15, 1, 1},  {4.9, 1, 1},   {5.15, 2, 2},
        {8.9, 2, 2},  {9.15, 2, 0},  // the jump: no attack, the count starts again
        {12.9, 2, 0}, {13.15, 3, 1}, {17.15, 4, 2}, {21.15, 4, 0},
    };
    double now = 0;
    for (const Moment& m : moments) {
        // The times count from activaBoss, so each pass runs only the difference to the last one.
        // Slots fall at 1, 5, 9, 13, 17 and 21 s; those at 9 and 21 are jumps, which leave the
        // number of attacks alone and reset the counter.
        seconds(m.at - now);
        now = m.at;
        SCOPED_TRACE(testing::Message() << m.at << " s after activaBoss");
        EXPECT_EQ(attacks().size(), m.attacks);
        EXPECT_EQ(w->contadorAtaques, m.contadorAtaques);
    }
    EXPECT_FLOAT_EQ(w->cooldown, 4);
}

TEST_F(WitchTest, TheSameAttackIsNeverCastTwiceInARowAcrossJumpsToo) {
    std::vector<std::string> firsts;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Each seed gets a fresh world. The generator is seeded after the setup, so that nothing
        // the setup draws can shift her choices.
        TearDown();
        SetUp();
        platform::globalRandom().seed(seed);
        quimby::spellaBossLogic* w = firstPhase();
        w->activaBoss();
        // Slots at 1, 5 and so on up to 37 s make ten, of which those at 9, 21 and 33 are jumps.
        // That leaves seven spells, enough for the six asked for below.
        seconds(40);
        const std::vector<std::string> cast = attacks();
        ASSERT_GE(cast.size(), 6u);
        for (std::size_t i = 1; i < cast.size(); ++i) {
            const bool gnomes = cast[i] == "WitchGnomes";
            // Exactly one of two neighbours must be the gnomes. The two kinds of spikes count as
            // the same attack, so A followed by B would fail as well.
            EXPECT_NE(gnomes, cast[i - 1] == "WitchGnomes") << "spell " << i;
        }
        firsts.push_back(cast[0] == "WitchGnomes" ? "gnomes" : "spikes");
        for (const std::string& name : cast)
            EXPECT_TRUE(name == "WitchGnomes" || name == "WitchSpikesA" || name == "WitchSpikesB");
    }
    EXPECT_NE(std::count(firsts.begin(), firsts.end(), "gnomes"), 0) << "either may come first";
    EXPECT_NE(std::count(firsts.begin(), firsts.end(), "spikes"), 0);
}

TEST_F(WitchTest, AttacksAppearAtTheArenaPoints) {
    quimby::spellaBossLogic* w = firstPhase();
    w->activaBoss();
    // With the gnomes blocked the first call casts spikes, and since no attack repeats the second
    // casts gnomes. Both places are thus seen whatever the random draw.
    w->bloqGnomos = true;  // spikes next
    w->invocaAtaque();
    w->invocaAtaque();
    frames();
    ASSERT_EQ(attacks().size(), 2u);
    for (const auto& e : world->entities()) {
        if (e->parent()) continue;
        if (e->name() == "WitchGnomes") {
            EXPECT_EQ(e->position(), (Vec2{-130.53159f, -0.5087834f}));
        } else if (e->name().rfind("WitchSpikes", 0) == 0) {
            EXPECT_EQ(e->position(), (Vec2{-128.5f, 0}));
        }
    }
}

struct TouchCase {
    const char* name;
    bool enSuelo;    // her landing was reported
    bool inmortal;   // her animation made her immune
    int touches;     // the hero walks in this many times
    bool heroAlive;  // after the touches
    std::int32_t vida;
};

class WitchTouchTest : public WitchTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(WitchTouchTest, TouchingHerKillsTheHeroUnlessSheStandsOnTheGround) {
    const TouchCase& c = GetParam();
    quimby::spellaBossLogic* w = firstPhase();
    w->activaBoss();
    // The first spell came at 1 s and the next is due at 5 s. No spell can change her state during
    // the touches, as one would by making her vulnerable again.
    seconds(1.5);  // between two spells
    if (c.enSuelo) w->enSuelo();
    if (c.inmortal) w->spellaInmortal();
    // His dash and flight are taken away and cabezaTocha is set first, so that the checks after a
    // hit show her giving them back.
    hero->canDash = false;
    hero->canFly = false;
    hero->tiempoVuelo = 0;
    hero->cabezaTocha = true;
    for (int i = 0; i < c.touches && hero->EstaVivo; ++i) touch(w->entity());
    EXPECT_EQ(hero->EstaVivo, c.heroAlive);
    EXPECT_EQ(w->vida, c.vida);
    // Two lives left means that she was hit once. This also runs for the case where a second touch
    // kills the hero, as what the hit gave him stays.
    if (c.vida == 2) {
        EXPECT_FALSE(w->spellaEnElSuelo);
        EXPECT_TRUE(w->inmortal);
        EXPECT_TRUE(hero->canDash && hero->Dashground && hero->canFly) << "dash and flight back";
        EXPECT_FALSE(hero->cabezaTocha);
        EXPECT_FLOAT_EQ(hero->tiempoVuelo, 1);
    }
}

// The last case separates the two flags: on the ground but immune, she neither loses a life nor
// kills him.
INSTANTIATE_TEST_SUITE_P(
    Touches, WitchTouchTest,
    ::testing::Values(TouchCase{"FloatingKills", false, false, 1, false, 3},
                      TouchCase{"OnTheGroundHurtsHer", true, false, 1, true, 2},
                      TouchCase{"ASecondTouchAfterTheHitKills", true, false, 2, false, 2},
                      TouchCase{"OnTheGroundButImmuneNothing", true, true, 1, true, 3}),
    testsupport::caseNames([](const TouchCase& c) { return c.name; }));

TEST_F(WitchTest, EachHitShowsFewerLivesSwitchesOnAShooterAndLengthensTheRound) {
    quimby::spellaBossLogic* w = firstPhase();
    w->activaBoss();
    struct Hit {
        std::vector<bool> icons;
        std::vector<bool> shooters;
        std::int32_t minimoAtaques;
        bool activaJefe;
    };
    const Hit hits[] = {
        {{false, false, true, true, true, true}, {true, false}, 3, true},
        {{false, false, false, false, true, true}, {true, true}, 5, true},
        {std::vector<bool>(6, false), {true, true}, 5, false},
    };
    // Each hit takes one life and hides two of the six icons. The lives left are 2 - i, so 2, 1
    // and 0. The second hit turns on the last shooter and the third ends the fight.
    for (std::size_t i = 0; i < std::size(hits); ++i) {
        SCOPED_TRACE(testing::Message() << "hit " << i + 1);
        // A hit takes her off the ground, so her landing has to be reported again before each
        // touch.
        w->enSuelo();
        touch(w->entity());
        EXPECT_TRUE(hero->EstaVivo);
        EXPECT_EQ(w->vida, static_cast<std::int32_t>(2 - i));
        EXPECT_EQ(shown(icons), hits[i].icons);
        EXPECT_EQ(shown(shooters), hits[i].shooters);
        EXPECT_EQ(w->minimoAtaques, hits[i].minimoAtaques);
        EXPECT_EQ(w->activaJefe, hits[i].activaJefe);
        w->invocaAtaque();  // her next spell makes her vulnerable again
    }
    // Counted after the last cast by hand, so only a spell of her own could raise it. Ten seconds
    // cover more than two of her four-second intervals.
    const std::size_t cast = attacks().size();
    seconds(10);
    EXPECT_EQ(attacks().size(), cast) << "no spells once she is beaten";
}

TEST_F(WitchTest, TheFairyStartsMovingFourSecondsAfterTheSecondHit) {
    quimby::spellaBossLogic* w = firstPhase();
    w->activaBoss();
    for (int hit = 0; hit < 2; ++hit) {
        // The hit makes her immune and a spell ends that, so each round casts before the landing
        // and the touch. Without it the second touch would take no life.
        w->invocaAtaque();
        w->enSuelo();
        touch(w->entity());
    }
    ASSERT_EQ(w->vida, 1);
    // The frames inside touch() have already used a little of the four seconds. Looking at 3.9 s
    // and again 0.2 s later puts the change between the two.
    seconds(3.9);
    EXPECT_EQ(fairy->speed(), 0);
    seconds(0.2);
    EXPECT_EQ(fairy->speed(), 1);
}

TEST_F(WitchTest, ThePhaseChangeMakesTheHeroTheFlyingRobotAndSwapsTheGroups) {
    quimby::spellaBossLogic* w = firstPhase();
    platform::Entity* fase1 = world->createEntity("Fase1");
    platform::Entity* fase2 = world->createEntity("Fase2");
    platform::Entity* spella2 = world->createEntity("Spella2");
    // The second group starts hidden and the first shown, so that the swap is visible on both
    // sides.
    fase2->setActive(false);
    spella2->setActive(false);
    w->fase1 = fase1;
    w->fase2 = fase2;
    w->spellaFase2 = spella2;
    // The calls follow the order of the change: his control is locked, then he is moved and made
    // to fly, then the groups are swapped, and last her first body is removed.
    w->bloqueoTocho();
    EXPECT_TRUE(beat->bloqueoTocho);
    EXPECT_FALSE(hero->controlable);
    w->changePlayer();
    EXPECT_EQ(heroEntity->position(), (Vec2{-138.36f, 0.83f}));
    EXPECT_TRUE(hero->planeando);
    EXPECT_EQ(hero->rb->gravityScale, 0);
    EXPECT_EQ(hero->speed, 7);
    w->cambioFase();
    EXPECT_FALSE(fase1->activeSelf());
    EXPECT_TRUE(fase2->activeSelf());
    EXPECT_TRUE(spella2->activeSelf());
    w->destruir();
    // The removal is looked for only after a frame has let it take effect.
    frames();
    EXPECT_EQ(world->findByName("Spella"), nullptr);
}

// ---------------------------------------------------------------------------------------
// Second phase

class WitchSecondPhaseTest : public WitchTest {
  protected:
    // Second-phase fixture: her body carries a shield on a child entity, with three sprites for
    // its wear, and she owns one structure for each of her three lives. A medal and a level clock
    // are there for her defeat to read and stop.
    quimby::spellaBossLogicFaseDos* w = nullptr;
    platform::SpriteRenderer* shield = nullptr;
    platform::CircleCollider* shieldCollider = nullptr;
    std::vector<platform::Sprite> phases;
    std::vector<platform::Entity*> structures;
    quimby::Medal* medal = nullptr;
    quimby::timerClock* clock = nullptr;

    void SetUp() override {
        WitchTest::SetUp();
        platform::Entity* e = witchBody("Spella2");
        platform::Entity* bubble = world->createEntity("Escudo", e);
        shield = bubble->addComponent<platform::SpriteRenderer>();
        shieldCollider = bubble->addComponent<platform::CircleCollider>();
        // A circle of 1.2 covers her box of 1 by 2, whose corners lie about 1.12 from the centre.
        shieldCollider->radius = 1.2f;
        phases.clear();
        for (int i = 0; i < 3; ++i)
            phases.push_back(platform::loadSprite(
                world->content(), "enemies/witch/shield_" + std::to_string(i) + ".svg"));
        structures.clear();
        w = e->addComponent<quimby::spellaBossLogicFaseDos>();
        for (int i = 0; i < 3; ++i) {
            structures.push_back(world->createEntity("Estructura" + std::to_string(i)));
            // The structures are created active, so the test of her start can see that she hides
            // them.
            w->Estructuras.push_back(structures.back()->addComponent<quimby::estructuraLogic>());
        }
        for (auto* icon : icons) w->vidas.push_back(icon);
        w->protector = shield;
        w->fasesProtector = phases;
        w->colliderProtector = shieldCollider;
        medal = world->createEntity("Medal")->addComponent<quimby::Medal>();
        platform::Entity* crono = world->createEntity("Crono");
        crono->setActive(false);  // its limits go in before it wakes
        clock = crono->addComponent<quimby::timerClock>();
        clock->records = {60, 50, 40, 30, 20};
        crono->setActive(true);
        frames();
    }
};

TEST_F(WitchSecondPhaseTest, AtTheStartHerLivesShowAndTheStructuresWait) {
    EXPECT_EQ(shown(icons), std::vector<bool>(6, true));
    EXPECT_EQ(shown(structures), (std::vector<bool>{false, false, false}));
    w->ataquePrimer();
    EXPECT_EQ(shown(structures), (std::vector<bool>{true, false, false}));
}

TEST_F(WitchSecondPhaseTest, TheShieldTakesExactlyThreeShotsAndTheThirdNeverHurtsHer) {
    w->invocaEscudo();
    EXPECT_TRUE(shield->enabled());
    EXPECT_TRUE(shieldCollider->enabled());
    struct Shot {
        std::int32_t vidaEscudo;
        std::size_t sprite;
        bool shieldUp;
        std::int32_t vida;
    };
    const Shot shots[] = {{2, 1, true, 3}, {1, 2, true, 3}, {0, 0, false, 3}, {0, 0, false, 2}};
    // The sprite shows the wear: index 1 with two shots left and index 2 with one. The third shot
    // takes the shield down and puts the sprite back to 0 but costs no life; the fourth is the
    // first to reach her.
    for (std::size_t i = 0; i < std::size(shots); ++i) {
        SCOPED_TRACE(testing::Message() << "shot " << i + 1);
        shoot(w->entity());
        EXPECT_EQ(w->vidaEscudo, shots[i].vidaEscudo);
        EXPECT_EQ(shield->sprite, phases[shots[i].sprite]);
        EXPECT_EQ(shield->enabled(), shots[i].shieldUp);
        EXPECT_EQ(shieldCollider->enabled(), shots[i].shieldUp);
        EXPECT_EQ(w->vida, shots[i].vida);
    }
}

TEST_F(WitchSecondPhaseTest, AShotWhileSheIsImmuneDoesNothing) {
    // The same shot is fired twice, with only her immunity changed in between, so that alone
    // explains the lost life.
    w->spellaInmortal();
    shoot(w->entity());
    EXPECT_EQ(w->vida, 3);
    w->spellaMortal();
    shoot(w->entity());
    EXPECT_EQ(w->vida, 2);
}

TEST_F(WitchSecondPhaseTest, TouchingHerCostsTheHeroALifeEvenWithTheShieldUp) {
    w->invocaEscudo();
    heroTo(w->entity().position(), 2);
    EXPECT_FALSE(hero->EstaVivo);
    EXPECT_EQ(manager->muertes, 1);
    // The shield stops shots, not the hero: the touch kills him and leaves the shield whole.
    EXPECT_EQ(w->vidaEscudo, 3);
}

TEST_F(WitchSecondPhaseTest, EachLostLifeRemovesItsStructureAndHidesIcons) {
    w->ataquePrimer();
    struct Hit {
        std::vector<bool> icons;
        std::vector<bool> removed;
    };
    const Hit hits[] = {
        {{false, false, true, true, true, true}, {true, false, false}},
        {{false, false, false, false, true, true}, {true, true, false}},
        {std::vector<bool>(6, false), {true, true, true}},
    };
    for (std::size_t i = 0; i < std::size(hits); ++i) {
        SCOPED_TRACE(testing::Message() << "hit " << i + 1);
        w->invocaAtaque();
        shoot(w->entity());
        EXPECT_EQ(shown(icons), hits[i].icons);
        seconds(1.1);  // a structure vanishes and is gone a second later
        for (std::size_t s = 0; s < 3; ++s)
            EXPECT_EQ(world->findByName("Estructura" + std::to_string(s), true) == nullptr,
                      hits[i].removed[s])
                << "structure " << s;
    }
}

TEST_F(WitchSecondPhaseTest, TheHeroIsSweptBackToHisStartAndGetsControlOnlyThere) {
    w->cambiaBarraYMuerte();
    EXPECT_EQ(heroEntity->position(), (Vec2{-138.36f, 0.1f}));
    EXPECT_TRUE(hero->robotizado);
    EXPECT_TRUE(beat->bloqueoTocho);
    EXPECT_FALSE(hero->controlable);
    // Her lives choose the structure: 3 - 2 = 1. It has to appear only when the sweep ends, which
    // the loop checks at each step.
    w->vida = 2;  // after her first hit: the sweep brings structure 1
    heroTo({-133, 2}, 1);
    const Vec2 start{-138.36f, 0.1f};
    w->daleViento();
    Vec2 last = heroEntity->position();
    int steps = 0;
    // The limit of 200 steps, four seconds, ends the loop if he never regains control; the checks
    // after it then fail.
    while (!hero->controlable && steps < 200) {
        EXPECT_TRUE(hero->transicionando);
        EXPECT_FALSE(structures[1]->activeSelf());
        frames();
        const Vec2 now = heroEntity->position();
        // He may cover at most 10 * 0.02 = 0.2 units in a step. The tiny extra allows for
        // rounding, and a jump straight to the start would fail here.
        EXPECT_LE((now - last).length(), 10 * 0.02f + 1e-4f) << "at most 10 units a second";
        last = now;
        ++steps;
    }
    EXPECT_TRUE(hero->controlable);
    EXPECT_FALSE(hero->transicionando);
    EXPECT_LE((hero->rb->position() - start).length(), 0.1f);
    // He starts 5.36 across and 1.9 up from the goal, which is about 5.69 units away. At 0.2 a
    // step that takes 28.4, so 29 steps.
    EXPECT_NEAR(steps, 29, 2) << "5.7 units at 0.2 a step";
    EXPECT_TRUE(structures[1]->activeSelf());
    EXPECT_FALSE(structures[2]->activeSelf());
}

// The medal and the sign-in vary independently: the medal decides what is stored for the level,
// the sign-in whether the achievement is reported.
struct DefeatCase {
    const char* name;
    bool medalCarried;
    bool signedIn;
};

class WitchDefeatTest : public WitchSecondPhaseTest,
                        public ::testing::WithParamInterface<DefeatCase> {};

TEST_P(WitchDefeatTest, HerDefeatStoresTheBossLevelAndEndsInTheOutro) {
    const DefeatCase& c = GetParam();
    // Signing in comes before the last shot, because the achievement is reported at her defeat.
    if (c.signedIn) signIn();
    medal->cogido = c.medalCarried;
    // A count above zero, so that its reset by the victory can be seen. The log is cleared so that
    // only a load asked for from here on counts as the outro.
    manager->muertes = 4;
    platform::clearLog();
    // With one life left and no shield called up, a single shot ends the fight.
    w->vida = 1;
    shoot(w->entity());
    EXPECT_EQ(w->vida, 0);
    EXPECT_TRUE(manager->watermelon[24]);
    EXPECT_EQ(manager->medals[24], c.medalCarried);
    EXPECT_TRUE(manager->revisaSkinSandias);
    EXPECT_EQ(manager->revisaSkinMedallas, c.medalCarried);
    EXPECT_EQ(manager->muertes, 0);
    EXPECT_EQ(manager->menuLoader, 5);
    EXPECT_EQ(manager->dondeAndo, 6);
    EXPECT_TRUE(manager->animVolver);
    EXPECT_TRUE(clock->metaDetectada);
    // Only the boss's own entry, index 24, may be marked; the 24 before it stay untouched.
    for (std::size_t i = 0; i < 24; ++i) EXPECT_FALSE(manager->watermelon[i]) << "level " << i;
    // shoot() ran three frames, so this looks at most 0.96 s after the hit, just before the load
    // is due. The next 0.2 s go past it.
    seconds(0.9);
    EXPECT_FALSE(outroAsked());
    seconds(0.2);
    EXPECT_TRUE(outroAsked()) << "the outro's load, a second later";
    EXPECT_EQ(witchDefeatedReported(), c.signedIn);
}

INSTANTIATE_TEST_SUITE_P(Defeats, WitchDefeatTest,
                         ::testing::Values(DefeatCase{"WithTheMedalSignedIn", true, true},
                                           DefeatCase{"WithoutTheMedalSignedIn", false, true},
                                           DefeatCase{"WithTheMedalSignedOut", true, false},
                                           DefeatCase{"WithoutTheMedalSignedOut", false, false}),
                         testsupport::caseNames([](const DefeatCase& c) { return c.name; }));

}  // namespace
}  // namespace levelobjects
