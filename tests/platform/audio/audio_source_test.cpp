/*
 * Plays AudioSource components in a world with a headless audio system, so sound time moves with
 * the frames a test steps and positions can be checked to a millisecond. The fixture writes small
 * sound files to a temporary folder and builds the world on it; load() then adds one entity named
 * Music. Tests change the component's fields or call it, and compare its answers with the mixer
 * source behind it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 50;

// A component holding a list of clips, as a music chooser does.
class ClipList : public Component {
  public:
    std::vector<ClipPtr> clips;
};

}  // namespace

QUIMBY_COMPONENT(ClipList, t) {
    QUIMBY_FIELDS(t, clips);
}

namespace {

struct AudioSourceTest : ::testing::Test {
    // Named after the running test, so different tests running at once in separate processes do
    // not delete each other's files.
    fs::path dir = fs::temp_directory_path() /
                   ("quimby_audio_source_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::unique_ptr<World> world;
    AudioSystem* audio = nullptr;

    void SetUp() override {
        fs::create_directories(dir / "sounds");
        fs::create_directories(dir / "music");
        std::ofstream(dir / "sounds/beep.sfx") << "wave sine\nsustain 0.2\ndecay 0\n";
        std::ofstream(dir / "sounds/bad.sfx") << "wave sine\nloudness 3\n";
        std::ofstream(dir / "music/tune.music")
            << "instrument i\nend\npattern p\ni C4 E4 G4 C5\nend\nsong p\n";  // 2 s
        world = std::make_unique<World>(std::make_shared<Content>(dir));
        audio = &world->addSystem<AudioSystem>(AudioBackend::Headless);
    }
    void TearDown() override {
        world.reset();
        fs::remove_all(dir);
    }

    // `source` is pasted into the entity's component array, so it may hold several objects
    // separated by commas. A ContentError from loading passes through to the caller. The reference
    // is dead once the entity or the world is gone.
    AudioSource& load(const std::string& source) {
        world->loadSceneDocument(
            nlohmann::json::parse(R"({"entities": [{"name": "Music", "components": [)" + source +
                                  "]}]}"),
            {"test", -1, "scenes/test.json"});
        return *world->findFirst<AudioSource>();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world->step(kFrame);
    }
};

TEST_F(AudioSourceTest, PlaysOnAwakeAndKeepsTimeOnTheRealClock) {
    AudioSource& music =
        load(R"({"type": "AudioSource", "clip": "music/tune.music", "loop": true, "volume": 0.5})");
    ASSERT_NE(music.clip, nullptr);
    EXPECT_EQ(music.clip->name, "music/tune.music");
    EXPECT_TRUE(music.isPlaying());
    steps(25);
    EXPECT_NEAR(music.time(), 0.5, 1e-3);
    world->time().timeScale = 0;  // a paused game still hears its music
    steps(25);
    EXPECT_NEAR(music.time(), 1.0, 1e-3);
    // From 1.0 s, 75 frames lead to 2.5 s, which wraps round the 2 s tune to 0.5 s. The time scale
    // is still 0.
    steps(75);
    EXPECT_TRUE(music.isPlaying()) << "it loops";
    EXPECT_NEAR(music.time(), 0.5, 1e-3);
}

TEST_F(AudioSourceTest, FieldsTakeEffectByTheEndOfTheFrame) {
    AudioSource& s = load(R"({"type": "AudioSource", "clip": "music/tune.music"})");
    s.pitch = 2;
    s.volume = 0.25f;
    steps(1);  // the frame's sync
    const SourceId id = s.mixerSource();
    EXPECT_EQ(audio->mixer().pitch(id), 2.0f);
    EXPECT_EQ(audio->mixer().volume(id), 0.25f);
    steps(25);
    // The first frame moved it on at the old pitch, the next 25 at twice the speed.
    EXPECT_NEAR(s.time(), kFrame + 25 * 2 * kFrame, 1e-3);
    s.pitch = -1;  // and the music goes backwards from the end when played again
    // No frame runs after the pitch is set, so play() itself has to pick up the new value to start
    // from the end.
    s.play();
    EXPECT_NEAR(s.time(), 2.0, 1e-3);
    // Another clip stops the one playing.
    s.clip = nullptr;
    // Again without a step: the answer must follow the field as it is now, not the clip the mixer
    // was last given.
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsEverything) {
    AudioSource& s = load(R"({"type": "AudioSource", "playOnAwake": false})");
    EXPECT_FALSE(s.isPlaying());
    ClipPtr beep = loadContentClip(world->content(), "sounds/beep.sfx");
    EXPECT_EQ(loadContentClip(world->content(), "sounds/beep.sfx"), beep) << "synthesized once";
    // The shots start at 0, 0.08 and 0.16 s, so all three still sound when the last one begins.
    for (int tick = 0; tick < 3; ++tick) {
        if (tick > 0) steps(4);  // 0.08 s apart, each 0.2 s long
        s.playOneShot(beep);
    }
    EXPECT_EQ(audio->mixer().oneShotCount(s.mixerSource()), 3u);
    // Now at 0.22 s: the first ended at 0.2 s, the others last until 0.28 and 0.36 s. With no clip
    // set, one-shots alone make the source count as playing.
    steps(3);  // the first one is over
    EXPECT_EQ(audio->mixer().oneShotCount(s.mixerSource()), 2u);
    EXPECT_TRUE(s.isPlaying());
    callOperation(s.entity(), "stop");
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingReleasesTheMixerSource) {
    AudioSource& s = load(R"({"type": "AudioSource", "clip": "sounds/beep.sfx"})");
    EXPECT_EQ(audio->sources().size(), 1u);
    s.setEnabled(false);
    // Checked without a step: disabling has to give the mixer source back at once.
    EXPECT_EQ(audio->mixer().sourceCount(), 0u);
    EXPECT_FALSE(s.isPlaying());
    s.play();            // does nothing while disabled
    s.setEnabled(true);  // enabling plays on awake again
    EXPECT_TRUE(s.isPlaying());
    world->destroy(&s.entity());
    // Removal is checked only after a frame. From here on `s` must not be touched.
    steps(1);
    EXPECT_TRUE(audio->sources().empty());
    EXPECT_EQ(audio->mixer().sourceCount(), 0u);
}

TEST_F(AudioSourceTest, ArraysOfClipsShareTheSynthesizedClips) {
    AudioSource& s = load(R"({"type": "AudioSource", "clip": "sounds/beep.sfx"},
                             {"type": "ClipList", "clips": ["music/tune.music", "sounds/beep.sfx", null]})");
    const ClipList& list = *s.getComponent<ClipList>();
    ASSERT_EQ(list.clips.size(), 3u);
    EXPECT_NEAR(list.clips[0]->duration(), 2.0, 1e-9);
    // Compares pointers: the field and the array entry hold the same clip object. The null entry
    // keeps its place, so indices match the scene's.
    EXPECT_EQ(list.clips[1], s.clip);
    EXPECT_EQ(list.clips[2], nullptr);
}

TEST_F(AudioSourceTest, BadClipsAreContentErrorsNamingTheFieldAndTheSoundLine) {
    // `value` is raw JSON, so strings bring their own quotes and 5 stays a number. `problem` need
    // only be part of the message.
    struct Case {
        const char* value;
        const char* problem;
    };
    const Case cases[] = {{R"("sounds/bad.sfx")", "sounds/bad.sfx:2: unknown key 'loudness'"},
                          {R"("sounds/none.sfx")", "sounds/none.sfx: cannot open the file"},
                          {R"(5)", "expected the path of a sound (.sfx) or music (.music) file"},
                          {R"("")", "expected the path of a sound"}};
    for (const Case& c : cases) {
        try {
            load(std::string(R"({"type": "AudioSource", "clip": )") + c.value + "}");
            ADD_FAILURE() << "no error for " << c.value;
        } catch (const ContentError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
            // The capital M matters: one of the expected problems mentions "music" itself, and
            // only the entity's name is spelled this way.
            EXPECT_NE(message.find("Music"), std::string::npos) << "names the entity: " << message;
            EXPECT_NE(message.find("clip"), std::string::npos) << "names the field: " << message;
        }
    }
}

TEST(AudioSourceRegistration, IsReflectedWithItsFieldsAndOperations) {
    const TypeInfo* type = ComponentRegistry::instance().find("AudioSource");
    ASSERT_NE(type, nullptr);
    for (const char* field : {"clip", "volume", "pitch", "loop", "playOnAwake"})
        EXPECT_NE(type->field(field), nullptr) << field;
    EXPECT_EQ(type->field("clip")->typeName, "audio clip");
    for (const char* op : {"play", "stop"}) EXPECT_NE(type->operation(op), nullptr) << op;
}

}  // namespace
