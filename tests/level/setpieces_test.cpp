// The scripted set pieces in a small level: the hero walks into their areas, their animations'
// calls are made as the animations would make them, and the witch's call on a structure is
// made as she makes it.
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "core/gameMANAGEMENT.h"
#include "game_world.h"
#include "level/Pidgeon.h"
#include "level/activeMe.h"
#include "level/animDream5.h"
#include "level/cristalProtector.h"
#include "level/estructuraLogic.h"
#include "level/eyeFollow.h"
#include "level/indus5Logic.h"
#include "level/logicaSocio.h"
#include "level/runeThings.h"
#include "level/secretLevelTeleporter.h"
#include "level_objects_fixture.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera_noise.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/games_service.h"
#include "platform/services/games_service_system.h"
#include "platform/storage/data_folder.h"
#include "temp_folder.h"

namespace levelobjects {
namespace {

using platform::Vec2;

// Each call makes a new clip, so tests that compare clip pointers can tell one slot of a list from
// another. The 44100 zero samples give it a length, so a source can be seen playing it.
platform::ClipPtr silentClip() {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = "silent";
    clip->samples.assign(44100, 0.0f);
    return clip;
}

// Builds on the level fixture's world and hero: it adds a dormant manager, a games service and a
// looping music source, which the set pieces reach through the manager. Tests put their component
// on an entity from areaEntity and then move the hero in and out with enter and leave.
class SetPieceTest : public LevelObjectsTest {
  protected:
    // The centre of the trigger made by areaEntity. With its 2 by 2 box, the area runs from x 4 to
    // 6 and from y 0.5 to 2.5.
    static constexpr Vec2 kArea{5, 1.5f};
    testsupport::TempFolder folder;
    quimby::gameMANAGEMENT* manager = nullptr;
    platform::AudioSource* music = nullptr;

    // The base SetUp comes first because it provides the world the rest is added to. The data
    // folder is redirected to the temporary one before the manager and the service are created.
    void SetUp() override {
        LevelObjectsTest::SetUp();
        platform::setUserDataFolder(folder.path());
        manager = gametest::addDormantManager(*world);
        platform::GamesServiceConfig config;
        // The catalogue is the one in the source tree's content folder, so the achievement
        // settings named in these tests have to exist there.
        std::ifstream catalog(std::string(QUIMBY_SOURCE_DIR) + "/content/achievements.json");
        config.catalog = platform::AchievementCatalog::fromJson(nlohmann::json::parse(catalog),
                                                                "achievements.json");
        config.dataFolder = folder.path();
        world->addSystem<platform::GamesServiceSystem>(std::move(config));
        platform::Entity* player = world->createEntity("Music");
        music = player->addComponent<platform::AudioSource>();
        music->playOnAwake = false;
        music->clip = silentClip();
        // Looping keeps the clip from running out during long waits, so a music source found
        // silent has been stopped.
        music->loop = true;
        manager->audioGame = music;
        // Fills the manager's list to its full count, with a different clip in each slot, so an
        // index such as indus5Logic::kMusicClip has something to select.
        for (int i = 0; i < quimby::gameMANAGEMENT::kMusicClipsNeeded; ++i)
            manager->audioChoose.push_back(silentClip());
    }
    // The user data folder is reset only after the base fixture has torn down, while the temporary
    // folder, a member, still exists. One test calls this pair of methods by hand, and the folder
    // stays the same one throughout.
    void TearDown() override {
        LevelObjectsTest::TearDown();
        platform::setUserDataFolder({});
    }

    // An entity with a trigger area around kArea, its sound and an animator.
    platform::Entity* areaEntity(const std::string& name) {
        platform::Entity* e = world->createEntity(name);
        e->setPosition(kArea);
        auto* box = e->addComponent<platform::BoxCollider>();
        box->isTrigger = true;
        box->size = {2, 2};
        auto* sound = e->addComponent<platform::AudioSource>();
        sound->playOnAwake = false;
        sound->clip = silentClip();
        e->addComponent<platform::Animator>();
        return e;
    }
    platform::Entity* child(const std::string& name) { return world->createEntity(name); }
    void enter() { heroTo(kArea); }
    void leave() { heroTo(kAway); }
    void reenter() {
        leave();
        enter();
    }
    // Activates the service before authenticating, then lets two frames pass for the sign-in. The
    // manager's own flag is set directly, since authenticate is given nothing to report back to.
    void signIn() {
        platform::GamesService* service = platform::gamesService(*world);
        service->activate();
        service->authenticate({});
        manager->estoyConectado = true;
        frames(2);
    }
    // The achievements completed so far, by their settings.
    std::vector<std::string> completed(const std::vector<std::string>& settings) {
        platform::GamesService* service = platform::gamesService(*world);
        std::vector<std::string> done;
        // The result follows the order of the service's list, not that of the settings asked for,
        // so expected lists with two entries must be written in that order. With no list at all,
        // value_or gives an empty one and nothing is reported as completed.
        service->loadAchievements([&](std::optional<std::vector<platform::AchievementInfo>> list) {
            for (const auto& a : list.value_or(std::vector<platform::AchievementInfo>{}))
                for (const std::string& s : settings)
                    if (a.completed && a.id == service->achievementId(s)) done.push_back(s);
        });
        // The callback writes into the local list by reference, so the answer has to arrive within
        // these two frames, before the function returns. Callers that measure time must count
        // these frames too.
        frames(2);
        return done;
    }
};

// ---------------------------------------------------------------------------------------
// activeMe

struct ActiveMeCase {
    // Set, the animation runs from the start and entry leaves it alone. Clear, it is held at speed
    // 0 until something starts it.
    bool reversible;
    bool animar;
    float speedAtStart;
    float speedAfterEntry;
};

// Covers triggerea set with three mixes of the other two flags. The speed is read once after the
// start and once after the hero's entry, so a held animation that starts goes from 0 to 1.
TEST_F(SetPieceTest, ActiveMeStartsItsHeldAnimationOnlyWhenAllowed) {
    const ActiveMeCase cases[] = {
        {false, true, 0, 1},   // held, then started
        {false, false, 0, 0},  // held and never started
        {true, true, 1, 1},    // running from the start, untouched
    };
    for (const ActiveMeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "reversible " << c.reversible << " animar " << c.animar);
        platform::Entity* e = areaEntity("ActiveMe");
        auto* me = e->addComponent<quimby::activeMe>();
        me->reversible = c.reversible;
        me->animar = c.animar;
        me->triggerea = true;
        frames();
        EXPECT_FLOAT_EQ(e->getComponent<platform::Animator>()->speed(), c.speedAtStart);
        enter();
        EXPECT_FLOAT_EQ(e->getComponent<platform::Animator>()->speed(), c.speedAfterEntry);
        // The hero steps out before the entity goes, so the next case's area, made at the same
        // place, begins without him inside and sees a real entry.
        leave();
        // The entity is removed during the frames that follow, before the loop creates another
        // with the same name.
        world->destroy(e);
        frames();
    }
}

TEST_F(SetPieceTest, ActiveMeSwapsCamerasAndSwitchesOffAtEveryEntry) {
    platform::Entity* e = areaEntity("ActiveMe");
    auto* me = e->addComponent<quimby::activeMe>();
    platform::Entity* oldCamera = child("Vieja");
    platform::Entity* newCamera = child("Nueva");
    platform::Entity* gate = child("Puerta");
    me->camaraVieja = oldCamera;
    me->camaraNueva = newCamera;
    me->camaraTrigger = true;
    me->desactivable = gate;
    // Both cameras were created active. The component's start is what switches the new one off and
    // leaves the old one on.
    frames();
    EXPECT_TRUE(oldCamera->activeSelf());
    EXPECT_FALSE(newCamera->activeSelf());

    enter();
    EXPECT_FALSE(oldCamera->activeSelf());
    EXPECT_TRUE(newCamera->activeSelf());
    EXPECT_FALSE(gate->activeSelf());
    // Not triggerea: the held animation stays held.
    EXPECT_FLOAT_EQ(e->getComponent<platform::Animator>()->speed(), 0);

    // Back as they were: the next entry acts again.
    oldCamera->setActive(true);
    // Undoing the first entry's changes by hand is what makes the second one visible: without it
    // the checks below would pass even if nothing happened.
    newCamera->setActive(false);
    gate->setActive(true);
    reenter();
    EXPECT_FALSE(oldCamera->activeSelf());
    EXPECT_TRUE(newCamera->activeSelf());
    EXPECT_FALSE(gate->activeSelf());
}

// Calls the methods directly, with no hero in the area, to show that they work without an entry.
TEST_F(SetPieceTest, ActiveMeAnimationCalls) {
    platform::Entity* e = areaEntity("ActiveMe");
    auto* me = e->addComponent<quimby::activeMe>();
    auto* light = child("Luz")->addComponent<platform::Light2D>();
    platform::Entity* rope = child("Cuerda");
    me->luzGlobal = light;
    me->parametroLuz = 0.25f;
    me->destruyeObjeto = rope;
    me->shakeIntensity = 2;
    me->shakeDuration = 0.4f;
    frames();

    me->playSonido();  // sonar is clear
    EXPECT_FALSE(me->audio->isPlaying());
    me->sonar = true;
    me->playSonido();
    EXPECT_TRUE(me->audio->isPlaying());

    me->cambiarLuz();
    EXPECT_FLOAT_EQ(light->intensity, 0.25f);

    me->destruyeObjetoAction();
    // The rope is removed by the frames after the call, so the lookup has to wait for them.
    frames();
    EXPECT_EQ(world->findByName("Cuerda", true), nullptr);

    me->playMeneo();
    // The shake reaches the camera noise in a frame after the call. Its amplitude is the
    // component's shakeIntensity, while its frequency is a constant of the class.
    frames();
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 2);
    EXPECT_FLOAT_EQ(noise->frequencyGain, quimby::activeMe::kShakeFrequency);
    // The shake lasts 0.4 s, so 0.45 s is just past its end and the amplitude must be back at 0.
    seconds(0.45);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0);
}

// ---------------------------------------------------------------------------------------
// animDream5

TEST_F(SetPieceTest, EarthquakeRunsOnceFromTheFirstEntry) {
    platform::Entity* e = areaEntity("Dream");
    auto* dream = e->addComponent<quimby::animDream5>();
    auto* background = child("Fondo")->addComponent<platform::Animator>();
    platform::Entity* darkness = child("Oscuridad");
    dream->fondazoAnim = background;
    dream->megaDarkaro = darkness;
    // The music is already playing when the component starts, so the silence checked next shows
    // that the start itself stops it.
    music->play();
    frames();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(dream->anim->speed(), 0);
    EXPECT_FLOAT_EQ(background->speed(), 0);
    EXPECT_FALSE(darkness->activeSelf());

    enter();
    EXPECT_TRUE(dream->activado);
    EXPECT_FLOAT_EQ(dream->anim->speed(), 1);
    EXPECT_TRUE(music->isPlaying());
    // At 5.8 s the background is still held. The next 0.3 s brings the total to 6.1 s, by which
    // time it runs.
    seconds(5.8);
    EXPECT_FLOAT_EQ(background->speed(), 0);
    seconds(0.3);
    EXPECT_FLOAT_EQ(background->speed(), 1);
    // 6.1 s plus 7.8 s is 13.9 s, still without tremor or darkness. Another 0.3 s makes 14.2 s,
    // when both are present.
    seconds(7.8);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0);
    EXPECT_FALSE(darkness->activeSelf());
    seconds(0.3);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, quimby::animDream5::kTremorAmplitude);
    EXPECT_TRUE(darkness->activeSelf());

    // A second entry does nothing: the music stays off, the tremor and darkness stay.
    music->stop();
    // Stopping the music and the animation by hand gives a repeated run something to change, so it
    // would show at once.
    dream->anim->setSpeed(0);
    reenter();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(dream->anim->speed(), 0);
    // Longer than the 14.2 s of the first run, so a second timeline would have passed completely.
    // The tremor has no end of its own here: it holds its amplitude.
    seconds(15);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, quimby::animDream5::kTremorAmplitude);
    EXPECT_TRUE(darkness->activeSelf());
}

// Needs four clips. The first three calls play one-shots over the source, while terremoto makes
// the last clip the source's own and loops it.
TEST_F(SetPieceTest, EarthquakeRumbleLoops) {
    platform::Entity* e = areaEntity("Dream");
    auto* dream = e->addComponent<quimby::animDream5>();
    for (int i = 0; i < 4; ++i) dream->clip.push_back(silentClip());
    frames();
    dream->vuela();
    dream->seVa();
    dream->corta();
    EXPECT_EQ(oneShots(*dream->audio), 3);
    dream->terremoto();
    EXPECT_EQ(dream->audio->clip, dream->clip[3]);
    EXPECT_TRUE(dream->audio->loop);
    EXPECT_TRUE(dream->audio->isPlaying());
}

// ---------------------------------------------------------------------------------------
// indus5Logic

TEST_F(SetPieceTest, IndustrialMusicPlaysFromTheStartAndStopsAtEveryEntry) {
    platform::Entity* e = areaEntity("Indus");
    e->addComponent<quimby::indus5Logic>();
    frames();
    EXPECT_EQ(music->clip, manager->audioChoose[quimby::indus5Logic::kMusicClip]);
    EXPECT_TRUE(music->isPlaying());
    enter();
    EXPECT_FALSE(music->isPlaying());
    // Started again by hand, so that the second entry has music to stop. Unlike the bird and the
    // rune below, this area keeps acting.
    music->play();
    reenter();
    EXPECT_FALSE(music->isPlaying());
}

// ---------------------------------------------------------------------------------------
// Pidgeon and runeThings: once per scene

TEST_F(SetPieceTest, PidgeonFliesOffOnce) {
    platform::Entity* e = areaEntity("Pidgeon");
    auto* feathers = e->addComponent<platform::ParticleSystem>();
    auto* bird = e->addComponent<quimby::Pidgeon>();
    frames();
    EXPECT_FALSE(feathers->isPlaying());
    enter();
    EXPECT_TRUE(bird->detectado);
    EXPECT_TRUE(feathers->isPlaying());
    // With the feathers stopped by hand, a second burst would show as playing again.
    feathers->stop();
    reenter();
    EXPECT_FALSE(feathers->isPlaying());
    // The wing sound does not come with the entry but with this separate call, which works after
    // the bird has been detected.
    bird->volarSonido();
    EXPECT_TRUE(bird->audio->isPlaying());
}

TEST_F(SetPieceTest, RuneRevealsItsStatueOnce) {
    // Uses the shipped template, so its link to the statue and its controller's states are tested
    // along with the code.
    platform::Entity* e = place("rune.json", kArea);
    auto* rune = e->getComponent<quimby::runeThings>();
    platform::Entity* statue = rune->Estatua.get();
    // The statue is dereferenced from here on, so a broken link in the template must end the test
    // here.
    ASSERT_NE(statue, nullptr);
    frames();
    EXPECT_FALSE(statue->activeSelf());
    EXPECT_FALSE(rune->anim->isInState("brilla"));
    enter();
    EXPECT_TRUE(rune->triggered);
    EXPECT_TRUE(statue->activeSelf());
    EXPECT_TRUE(rune->audio->isPlaying());
    EXPECT_TRUE(rune->anim->getBool(quimby::runeThings::kGlowFlag));
    // Entry only sets the glow parameter. The animator needs a frame to act on it, which is why
    // the parameter is checked before this line and the state after it.
    frames();
    EXPECT_TRUE(rune->anim->isInState("brilla"));
    // Hidden by hand, so a second reveal would show. The rune's triggered flag stays set after the
    // first entry.
    statue->setActive(false);
    reenter();
    EXPECT_FALSE(statue->activeSelf());
}

// ---------------------------------------------------------------------------------------
// eyeFollow

TEST(EyeFollow, LooksTowardTheHeroBeyondOneUnit) {
    // spriteFor takes only the two x positions, so the rule can be tested without a world. The
    // result is an index into the eye's pictures.
    struct Case {
        float eye, hero;
        std::size_t sprite;
    };
    // Exactly one unit still counts as near: an eye at 5 gives 0 for a hero at 4 or 6. At 3.9 the
    // gap is 1.1 to the left and gives 1, and at 6.1 it is 1.1 to the right and gives 2.
    const Case cases[] = {
        {5, 5, 0},    {5, 4.5f, 0}, {5, 5.5f, 0}, {5, 4, 0}, {5, 6, 0},  // within a unit
        {5, 3.9f, 1}, {5, -20, 1},                                       // hero to its left
        {5, 6.1f, 2}, {5, 30, 2},                                        // hero to its right
    };
    for (const Case& c : cases)
        EXPECT_EQ(quimby::eyeFollow::spriteFor(c.eye, c.hero), c.sprite)
            << "eye " << c.eye << " hero " << c.hero;
}

TEST_F(SetPieceTest, EyeFindsTheSpawnedHeroAFrameLaterAndFollowsHim) {
    // The eye finds its hero by this name, the one given to a spawned copy, so the fixture's hero
    // must bear it before the eye looks.
    heroEntity->setName("Player(Clone)");
    platform::Entity* e = world->createEntity("Eye");
    e->setPosition({10, 3});
    auto* picture = e->addComponent<platform::SpriteRenderer>();
    auto* eye = e->addComponent<quimby::eyeFollow>();
    // Three separate frames, held by different pointers, so the comparisons below tell which entry
    // of movimientos is shown.
    for (float w : {1.f, 2.f, 3.f}) {
        platform::SpriteFrame frame;
        frame.width = w;
        frame.height = w;
        eye->movimientos.emplace_back(std::make_shared<platform::SpriteFrame>(frame));
    }
    frames(3);
    EXPECT_EQ(eye->player.get(), heroEntity);
    // The eye stands at x 10. A hero at 3 is 7 units to the left and gives picture 1, one at 10.5
    // is within a unit and gives 0, and one at 20 gives 2. The height difference of 2 plays no
    // part.
    heroTo({3, 1});
    EXPECT_EQ(picture->sprite, eye->movimientos[1]);
    heroTo({10.5f, 1});
    EXPECT_EQ(picture->sprite, eye->movimientos[0]);
    heroTo({20, 1});
    EXPECT_EQ(picture->sprite, eye->movimientos[2]);
}

// ---------------------------------------------------------------------------------------
// secretLevelTeleporter

struct TeleportCase {
    bool signedIn;
    int character;
    // The settings expected to be completed, in the order of the service's list, because
    // completed() returns them that way.
    std::vector<std::string> reported;
};

// Entry shows the overlay, plays the sound and reports at once, while the scene change waits a
// second. Character 17 earns the second achievement as well, but signed out even that character
// reports nothing.
TEST_F(SetPieceTest, SecretTeleporterReportsAndLoadsTheSecretLevelASecondLater) {
    const TeleportCase cases[] = {
        {false, 17, {}},
        {true, 0, {"achSecretLevel"}},
        {true, 17, {"achSecretLevel", "achSecretLevelSkin"}},
    };
    for (const TeleportCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "signed in " << c.signedIn << " character " << c.character);
        // Each case ends with another scene loaded, so the world, manager and service are built
        // anew for the next one. Pointers taken before this, such as manager, are replaced by
        // SetUp.
        TearDown();
        SetUp();
        if (c.signedIn) signIn();
        // Set before the entry, because the character is looked at when the hero steps in.
        manager->characterNumber = c.character;
        platform::InputSystem::install(*world);  // the secret level has a hero to steer
        std::vector<std::string> loaded;
        world->addSceneLoadedHandler(
            *manager, [&](const platform::SceneInfo& scene) { loaded.push_back(scene.name); });
        platform::Entity* e = areaEntity("Teleporter");
        platform::Entity* overlay = child("Transicion");
        auto* overlayAnim = overlay->addComponent<platform::Animator>();
        auto* teleporter = e->addComponent<quimby::secretLevelTeleporter>();
        teleporter->secretLevelName = "totem_1";
        teleporter->transitionItem = overlay;
        teleporter->transition1 = overlayAnim;
        // The overlay was created active. The start hides it, so that the entry can show it.
        frames();
        EXPECT_FALSE(overlay->activeSelf());
        enter();
        EXPECT_TRUE(teleporter->triggered);
        EXPECT_TRUE(overlay->activeSelf());
        EXPECT_TRUE(teleporter->audio->isPlaying());
        EXPECT_EQ(completed({"achSecretLevel", "achSecretLevelSkin"}), c.reported);
        // Together with the two frames spent in completed(), this stays under a second after the
        // entry, so the test world's unnamed scene is still active. The next 0.15 s goes past it.
        seconds(0.9);
        EXPECT_EQ(world->activeScene().name, "");
        seconds(0.15);
        EXPECT_EQ(world->activeScene().name, "totem_1");
    }
}

// ---------------------------------------------------------------------------------------
// logicaSocio

TEST_F(SetPieceTest, PartnerStartsAfter71SecondsOfGameTime) {
    platform::Entity* e = areaEntity("Socio");
    auto* socio = e->addComponent<quimby::logicaSocio>();
    frames();
    EXPECT_FLOAT_EQ(socio->anim->speed(), 0);
    // The hero stands still all along; a paused game does not count.
    seconds(30);
    // With a time scale of 0, the 100 s that follow add nothing, though they alone would exceed
    // the 71 s if real time counted.
    world->time().timeScale = 0;
    seconds(100);
    // The counter rises from 0. The tolerance absorbs the few frames run before the 30 s.
    EXPECT_NEAR(socio->cooldown, 30, 0.05);
    EXPECT_FLOAT_EQ(socio->anim->speed(), 0);
    world->time().timeScale = 1;
    seconds(40.9);
    EXPECT_FLOAT_EQ(socio->anim->speed(), 0);
    seconds(0.2);
    EXPECT_FLOAT_EQ(socio->anim->speed(), 1);
}

TEST_F(SetPieceTest, PartnerBurstShakesThenReportsTheAchievement) {
    signIn();
    platform::Entity* e = areaEntity("Socio");
    auto* socio = e->addComponent<quimby::logicaSocio>();
    // Two clips are needed, as cae and revienta each play a one-shot.
    socio->clips = {silentClip(), silentClip()};
    frames();
    socio->cae();
    EXPECT_EQ(oneShots(*socio->audio), 1);
    socio->revienta();
    EXPECT_EQ(oneShots(*socio->audio), 2);
    frames();
    EXPECT_FLOAT_EQ(noise->amplitudeGain, quimby::logicaSocio::kShakeAmplitude);
    EXPECT_FLOAT_EQ(noise->frequencyGain, quimby::logicaSocio::kShakeFrequency);
    // The achievement is not reported with the burst. It arrives by the time the shake is over,
    // which the check after 0.3 s shows.
    EXPECT_TRUE(completed({"achPartner"}).empty());
    seconds(0.3);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0);
    EXPECT_EQ(completed({"achPartner"}), std::vector<std::string>{"achPartner"});
}

// ---------------------------------------------------------------------------------------
// cristalProtector and estructuraLogic

class ArenaTest : public SetPieceTest {
  protected:
    quimby::cristalProtector* crystal(Vec2 at) {
        platform::Entity* e = world->createEntity("Cristal");
        e->setPosition(at);
        auto* box = e->addComponent<platform::BoxCollider>();
        box->isTrigger = true;
        box->size = {1, 1};
        auto* sound = e->addComponent<platform::AudioSource>();
        sound->playOnAwake = false;
        sound->clip = silentClip();
        auto* c = e->addComponent<quimby::cristalProtector>();
        // The animator and particles are linked by hand. The collider and the sound are not, so
        // the component has to find those on its own entity.
        c->anim = e->addComponent<platform::Animator>();
        c->particulas = e->addComponent<platform::ParticleSystem>();
        c->particulas->playOnAwake = false;
        return c;
    }
    platform::Entity* shot(Vec2 at) {
        // A shot is a moving body, held in the air here.
        platform::Entity* e = gametest::addArea(*world, at, {0.3f, 0.3f}, "disparo");
        e->addComponent<platform::Rigidbody2D>()->gravityScale = 0;
        return e;
    }
    // Stands at x 20, away from the crystals at 12 and 14, so shots at them do not touch it. An
    // empty list is allowed and means there is no crystal left to break.
    quimby::estructuraLogic* structure(std::vector<quimby::cristalProtector*> crystals) {
        platform::Entity* e = world->createEntity("Estructura");
        e->setPosition({20, 3});
        e->addComponent<platform::AudioSource>()->playOnAwake = false;
        e->addComponent<platform::Animator>();
        auto* s = e->addComponent<quimby::estructuraLogic>();
        for (auto* c : crystals) s->cristales.emplace_back(c);
        s->triggerHumo = e->addComponent<platform::BoxCollider>();
        s->triggerHumo->isTrigger = true;
        // The solid part of the smoke is a collider on a child entity, apart from the trigger on
        // the structure itself. Both must be switched off when the smoke falls.
        s->colliderHumo = world->createEntity("Muro", e)->addComponent<platform::BoxCollider>();
        s->particulasHumo = e->addComponent<platform::ParticleSystem>();
        return s;
    }
};

TEST_F(ArenaTest, CrystalBreaksOnceUnderAShotAndIsGoneASecondLater) {
    quimby::cristalProtector* c = crystal({12, 4});
    frames();
    // The hero's body does not break it.
    heroTo({12, 4});
    EXPECT_FALSE(c->roto);
    heroTo(kAway);
    shot({12, 4});
    frames(2);
    // The checks after this describe a broken crystal, so they make sense only if the shot has
    // worked.
    ASSERT_TRUE(c->roto);
    // The collider goes off at once, though the entity remains for about a second while its
    // animation and particles play.
    EXPECT_FALSE(c->collider->enabled());
    c->daleParticulas();
    EXPECT_TRUE(c->particulas->isPlaying());
    EXPECT_TRUE(c->audio->isPlaying());
    // 0.9 s and then 0.15 s lie on either side of the one second between breaking and removal.
    seconds(0.9);
    EXPECT_NE(world->findByName("Cristal", true), nullptr);
    seconds(0.15);
    EXPECT_EQ(world->findByName("Cristal", true), nullptr);
}

// The structure counts its whole crystals: 2, then 1, then 0. The smoke stays until the count
// reaches 0, and then the trigger, the wall and the particles go together.
TEST_F(ArenaTest, SmokeFallsWhenNoCrystalIsWhole) {
    quimby::cristalProtector* a = crystal({12, 4});
    quimby::cristalProtector* b = crystal({14, 4});
    quimby::estructuraLogic* s = structure({a, b});
    frames();
    EXPECT_EQ(s->numeroCristales, 2);
    EXPECT_FALSE(s->destruido);
    shot({12, 4});
    frames(2);
    EXPECT_EQ(s->numeroCristales, 1);
    EXPECT_TRUE(s->triggerHumo->enabled());
    seconds(1.1);  // the first crystal is gone: it still counts as broken
    EXPECT_EQ(s->numeroCristales, 1);
    EXPECT_FALSE(s->destruido);
    shot({14, 4});
    frames(2);
    EXPECT_TRUE(s->destruido);
    EXPECT_EQ(s->numeroCristales, 0);
    EXPECT_FALSE(s->triggerHumo->enabled());
    EXPECT_FALSE(s->colliderHumo->enabled());
    EXPECT_FALSE(s->particulasHumo->isPlaying());
}

// The count drops from 2 to 0 without ever being seen at 1, so the fall has to depend on none
// being left and not on seeing single steps.
TEST_F(ArenaTest, TwoShotsInOneFrameBreakBothCrystalsAndTheSmokeFallsOnce) {
    quimby::cristalProtector* a = crystal({12, 4});
    quimby::cristalProtector* b = crystal({14, 4});
    quimby::estructuraLogic* s = structure({a, b});
    frames();
    shot({12, 4});
    shot({14, 4});
    frames(2);
    EXPECT_TRUE(a->roto);
    EXPECT_TRUE(b->roto);
    EXPECT_TRUE(s->destruido);
    // Turned back on by hand, the smoke stays up: it falls once.
    s->triggerHumo->setEnabled(true);
    frames(3);
    EXPECT_TRUE(s->triggerHumo->enabled());
}

TEST_F(ArenaTest, AStructureWithoutCrystalsDropsItsSmokeOnItsFirstFrame) {
    quimby::estructuraLogic* s = structure({});
    frames();
    EXPECT_TRUE(s->destruido);
    EXPECT_FALSE(s->colliderHumo->enabled());
}

TEST_F(ArenaTest, TheWitchRemovesAStructure) {
    // Its one crystal is never broken, so the removal below comes from the witch's call alone and
    // not from the smoke falling.
    quimby::estructuraLogic* s = structure({crystal({12, 4})});
    s->clip = {silentClip(), silentClip()};
    frames();
    s->daleSonido();
    EXPECT_EQ(oneShots(*s->audio), 1);
    // Plays the second one-shot at once, but the entity stays for about a second, as the two
    // lookups below show.
    s->desaparece();  // as the witch calls it when she loses a life
    EXPECT_EQ(oneShots(*s->audio), 2);
    seconds(0.9);
    EXPECT_NE(world->findByName("Estructura", true), nullptr);
    seconds(0.15);
    EXPECT_EQ(world->findByName("Estructura", true), nullptr);
}

}  // namespace
}  // namespace levelobjects

namespace levelobjects {
namespace {

// The shipped crystal: a shot plays its breaking animation, whose call bursts the shards.
TEST_F(ArenaTest, TheShippedCrystalBurstsFromItsAnimation) {
    platform::Entity* e = place("crystal_protector.json", {12, 4});
    auto* c = e->getComponent<quimby::cristalProtector>();
    frames();
    // The particles are linked by the template here, not by the test, and the following lines
    // dereference them.
    ASSERT_NE(c->particulas.get(), nullptr);
    EXPECT_FALSE(c->particulas->isPlaying());
    shot({12, 4});
    frames(2);
    EXPECT_TRUE(c->roto);
    EXPECT_TRUE(c->anim->isInState(quimby::cristalProtector::kBreakState));
    // Nothing calls daleParticulas here. This gives the breaking animation time to reach the call
    // that does.
    seconds(0.1);
    EXPECT_TRUE(c->particulas->isAlive());
}

// The shipped structure, placed with no crystals: its smoke is down in its first frame.
TEST_F(ArenaTest, TheShippedStructureWithoutCrystals) {
    platform::Entity* e = place("arena_structure.json", {20, 0.5f});
    auto* s = e->getComponent<quimby::estructuraLogic>();
    frames();
    EXPECT_TRUE(s->destruido);
    EXPECT_FALSE(s->colliderHumo->enabled());
    EXPECT_FALSE(s->triggerHumo->enabled());
    EXPECT_FALSE(s->particulasHumo->isPlaying());
    // The state is read soon after the call, because the structure is removed about a second
    // later.
    s->desaparece();
    frames();
    EXPECT_TRUE(s->anim->isInState(quimby::estructuraLogic::kVanishState));
}

}  // namespace
}  // namespace levelobjects
