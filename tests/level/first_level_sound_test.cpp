// The first level as the game plays it, listened to: the start scene hands over to nivel_1,
// whose music is the first forest tune, and a whole playthrough (the spawn, the trampoline and
// the goal, with the music under every sound) never reaches full scale; the frame that loads
// the level leaves its tune to the clip worker, and the music plays from the next frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/gameMANAGEMENT.h"
#include "menus/StartLoader.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_worker.h"
#include "platform/core/application.h"
#include "platform/core/device_events.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/run_settings.h"
#include "platform/core/world.h"
#include "platform/storage/data_folder.h"
#include "progression/Watermelon.h"
#include "temp_folder.h"

using namespace platform;

namespace {

constexpr double kFrameStep = 1.0 / 60.0;

// What the sound card would have been sent.
struct Heard {
    std::size_t frames = 0;
    std::size_t atFullScale = 0;
    float loudest = 0;
};

class FirstLevelSound : public ::testing::Test {
  protected:
    void SetUp() override {
        setUserDataFolder(data.path());
        RunSettings& settings = runSettings();
        settings.headless = true;
        settings.frameStep = kFrameStep;
        settings.contentDir = std::string(QUIMBY_SOURCE_DIR) + "/content";
        globalRandom().seed(settings.seed);
        application() = Application{};
        setLogEcho(false);
        clearLog();
        world = std::make_unique<World>(std::make_shared<Content>(settings.contentDir));
        installSystems(*world, settings);
        AudioSystem* audio = world->system<AudioSystem>();
        ASSERT_NE(audio, nullptr);
        audio->setDevice(std::make_unique<RenderingAudioDevice>(
            audio->mixer(), [this](const float* stereo, std::size_t frames) {
                for (std::size_t i = 0; i < 2 * frames; ++i) {
                    float v = std::abs(stereo[i]);
                    heard.loudest = std::max(heard.loudest, v);
                    if (v >= 1.0f) ++heard.atFullScale;
                }
                heard.frames += frames;
            }));
        world->loadSceneNow(0);
        // The game goes on to the main menu; here the start scene hands over to the level.
        auto* next = world->findFirst<quimby::StartLoader>();
        ASSERT_NE(next, nullptr);
        next->buildIndex = world->content().buildIndexOf("nivel_1");
    }
    void TearDown() override {
        world.reset();
        setLogEcho(true);
        setUserDataFolder({});
    }
    // Plays until the level is active and its hero exists.
    void reachTheLevel() {
        for (int frame = 0; frame < 600; ++frame) {
            if (world->activeScene().name == "nivel_1" && world->findWithTag("Player")) return;
            world->step(kFrameStep);
        }
        FAIL() << "nivel_1 never came; active scene: " << world->activeScene().name;
    }

    testsupport::TempFolder data;
    std::unique_ptr<World> world;
    Heard heard;
};

TEST_F(FirstLevelSound, PlaysTheFirstForestTune) {
    reachTheLevel();
    world->step(kFrameStep);
    EXPECT_EQ(world->activeScene().buildIndex, 4);
    quimby::gameMANAGEMENT* manager = quimby::gameMANAGEMENT::Instancia.get();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->audioGame);
    AudioSource& music = *manager->audioGame;
    ASSERT_TRUE(music.clip);
    EXPECT_EQ(music.clip->name, "music/03_forest_1.music");
    EXPECT_TRUE(music.isPlaying());
    EXPECT_GT(heard.frames, 0u);
}

TEST_F(FirstLevelSound, TheFrameThatLoadsTheLevelLeavesItsTuneToTheWorkerAndTheNextPlaysIt) {
    ClipWorker::instance().holdForTesting(true);
    reachTheLevel();  // had the loading frame made the tune, it would be ready now
    quimby::gameMANAGEMENT* manager = quimby::gameMANAGEMENT::Instancia.get();
    ASSERT_TRUE(manager && manager->audioGame && manager->audioGame->clip);
    AudioSource& music = *manager->audioGame;
    const bool madeByTheLoad = music.clip->ready();
    ClipWorker::instance().holdForTesting(false);
    EXPECT_FALSE(madeByTheLoad);
    EXPECT_TRUE(music.isPlaying()) << "asked for, it plays as soon as it is made";
    EXPECT_EQ(music.time(), 0.0);
    world->step(kFrameStep);
    EXPECT_TRUE(music.clip->ready());
    EXPECT_DOUBLE_EQ(music.time(), kFrameStep) << "heard from the level's second frame on";
}

TEST_F(FirstLevelSound, APlaythroughNeverReachesFullScale) {
    // The scripted playthrough of the level test: hold right, fly over the wide gap.
    reachTheLevel();
    auto* keys = world->system<DeviceEventSink>();
    ASSERT_NE(keys, nullptr);
    keys->scriptedKey("Right", true);
    const double start = world->time().realTime();
    bool flying = false, landed = false;
    auto reachedTheGoal = [this] {
        auto* goal = world->findFirst<quimby::Watermelon>();
        return goal && goal->cogido;
    };
    while (world->time().realTime() - start < 15 && !reachedTheGoal()) {
        const double t = world->time().realTime() - start;
        if (!flying && t >= 9.5) keys->scriptedKey("Space", flying = true);
        if (flying && !landed && t >= 10.0) keys->scriptedKey("Space", !(landed = true));
        world->step(kFrameStep);
    }
    EXPECT_TRUE(reachedTheGoal()) << "the playthrough reaches the watermelon";
    EXPECT_GT(heard.frames, 44100u * 5);
    EXPECT_EQ(heard.atFullScale, 0u);
    EXPECT_LT(heard.loudest, 1.0f);
    EXPECT_GT(heard.loudest, 0.3f) << "the run was heard at all";
}

}  // namespace
