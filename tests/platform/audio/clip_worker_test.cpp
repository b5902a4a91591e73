// Tunes are made on the clip worker's thread: playing one hands it over and returns, the
// source counts as playing while it waits, and the tune starts from its beginning once made.
// A headless world starts it at the next frame, whatever the worker's speed.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "audio_test_util.h"

#include <nlohmann/json.hpp>
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_cache.h"
#include "platform/audio/clip_worker.h"
#include "platform/core/world.h"
#include "temp_folder.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 50;
// Two seconds, quiet enough for the limiter to leave it as it is.
const char* const kTune = "volume 0.4\ninstrument i\nend\npattern p\ni C4 E4 G4 C5\nend\nsong p\n";

// Holds the worker for the test (or until let go) and notes on which threads clips were made.
class HeldWorker {
  public:
    HeldWorker() {
        ClipWorker::instance().setObserverForTesting([this](const AudioClip&) {
            std::lock_guard lock(mutex_);
            threads_.push_back(std::this_thread::get_id());
        });
        ClipWorker::instance().holdForTesting(true);
    }
    ~HeldWorker() {
        letGo();
        ClipWorker::instance().waitIdle();
        ClipWorker::instance().setObserverForTesting({});
    }
    void letGo() { ClipWorker::instance().holdForTesting(false); }
    std::vector<std::thread::id> threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }

  private:
    std::mutex mutex_;
    std::vector<std::thread::id> threads_;
};

struct ClipWorkerTest : ::testing::Test {
    testsupport::TempFolder folder;
    ClipPtr tune() {
        folder.write("music/tune.music", kTune);
        return loadClipFile((folder.path() / "music/tune.music").string(), "music/tune.music");
    }
};

TEST_F(ClipWorkerTest, PlayingATuneHandsItToTheWorkerAndItStartsFromItsBeginningWhenMade) {
    HeldWorker worker;
    ClipPtr clip = tune();
    Mixer mixer;
    SourceId source = mixer.createSource();
    mixer.setClip(source, clip);
    const std::size_t madeBefore = ClipWorker::instance().made();

    mixer.play(source);  // the worker is held: had play() made the tune, it would be ready now
    EXPECT_FALSE(clip->ready());
    EXPECT_EQ(ClipWorker::instance().made(), madeBefore);
    EXPECT_TRUE(mixer.isPlaying(source)) << "asked to play, it plays as soon as it can";
    EXPECT_EQ(mixer.position(source), 0.0);
    mixer.setPosition(source, 0.5);  // a seek while it waits is kept for the start
    EXPECT_EQ(mixer.position(source), 0.5);
    mixer.setPosition(source, 0.0);
    for (float v : audiotest::mixLeft(mixer, 2048)) ASSERT_EQ(v, 0.0f) << "silent while it waits";

    worker.letGo();
    ClipWorker::instance().wait(clip);
    ASSERT_TRUE(clip->ready());
    ASSERT_EQ(worker.threads().size(), 1u);
    EXPECT_NE(worker.threads()[0], std::this_thread::get_id()) << "made on the worker";
    ASSERT_EQ(clip->samples.size(), clip->length());
    std::vector<float> heard = audiotest::mixLeft(mixer, 4096);
    for (std::size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], clip->samples[i]) << "from its first sample, at sample " << i;
    EXPECT_NEAR(mixer.position(source), 4096.0 / kAudioSampleRate, 1e-9);
}

TEST_F(ClipWorkerTest, OneShotsAndBackwardsPlayWaitForTheirTuneToo) {
    HeldWorker worker;
    ClipPtr clip = tune();
    Mixer mixer;
    SourceId source = mixer.createSource();
    mixer.setClip(source, clip);
    mixer.setPitch(source, -1);
    mixer.play(source);
    mixer.playOneShot(source, clip, 0.5f);
    EXPECT_EQ(mixer.oneShotCount(source), 1u);
    mixer.advance(0.25);  // a headless device's time passing: nothing moves while it waits
    EXPECT_EQ(mixer.position(source), 0.0);
    worker.letGo();
    mixer.waitForClips();
    ASSERT_TRUE(clip->ready());
    mixer.advance(0.5);
    EXPECT_NEAR(mixer.position(source), clip->duration() - 0.5, 1e-3) << "from its end";
    EXPECT_TRUE(mixer.isPlaying(source));
}

struct HeadlessTuneTest : ClipWorkerTest {
    std::unique_ptr<World> world;
    void SetUp() override {
        folder.write("music/tune.music", kTune);
        world = std::make_unique<World>(std::make_shared<Content>(folder.path()));
        world->addSystem<AudioSystem>(AudioBackend::Headless);
    }
    AudioSource& load() {
        world->loadSceneDocument(nlohmann::json::parse(R"({"entities": [{"name": "Music",
            "components": [{"type": "AudioSource", "clip": "music/tune.music"}]}]})"),
                                 {"test", -1, "scenes/test.json"});
        return *world->findFirst<AudioSource>();
    }
};

TEST_F(HeadlessTuneTest, AFrameThatPlaysATuneDoesNotMakeItAndTheNextFrameStartsIt) {
    HeldWorker worker;
    AudioSource& music = load();  // plays on awake, in this frame
    ASSERT_NE(music.clip, nullptr);
    EXPECT_FALSE(music.clip->ready()) << "the frame that asked for it did not make it";
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.time(), 0.0);
    worker.letGo();
    world->step(kFrame);  // a headless frame waits for the worker: the same start every run
    EXPECT_TRUE(music.clip->ready());
    EXPECT_DOUBLE_EQ(music.time(), kFrame);
    for (int i = 0; i < 24; ++i) world->step(kFrame);
    EXPECT_NEAR(music.time(), 0.5, 1e-9) << "heard well within half a second of being asked for";
}

}  // namespace
