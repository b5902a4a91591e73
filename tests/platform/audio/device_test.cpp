#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "audio_test_util.h"
#include "platform/audio/audio_device.h"
#include "platform/core/log.h"

using namespace platform;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AudioDevice, HeadlessMovesTheMixerOnByTheTimeItIsTold) {
    Mixer mixer;
    auto device = openAudioDevice(mixer, AudioBackend::Headless);
    ASSERT_TRUE(device->isHeadless());
    SourceId music = mixer.createSource();
    mixer.setClip(music, audiotest::clipOf(std::vector<float>(44100, 0.1f)));
    mixer.play(music);
    for (int frame = 0; frame < 30; ++frame) device->update(1.0 / 60);
    EXPECT_NEAR(mixer.position(music), 0.5, 1e-4);
    for (int frame = 0; frame < 31; ++frame) device->update(1.0 / 60);
    EXPECT_FALSE(mixer.isPlaying(music));
}

TEST(AudioDevice, SdlPlaysThroughTheDummyDriver) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Mixer mixer;
    {
        auto device = openAudioDevice(mixer, AudioBackend::Sdl);
        ASSERT_FALSE(device->isHeadless()) << device->name();
        EXPECT_EQ(device->name(), "sdl:dummy");
        // Calls from the game while the device's thread mixes, all under the device lock.
        SourceId s = mixer.createSource();
        mixer.setClip(s, audiotest::rampClip(1000));
        mixer.setLoop(s, true);
        for (int i = 0; i < 200; ++i) {
            mixer.play(s);
            mixer.playOneShot(s, audiotest::rampClip(50));
            mixer.setPitch(s, i % 2 ? -1.5f : 0.75f);
        }
        EXPECT_TRUE(mixer.isPlaying(s));
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device gives the audio subsystem back";
    // Without the device the mixer is the game's alone again.
    std::vector<float> out(8);
    mixer.mix(out.data(), 4);
}

TEST(AudioDevice, FallsBackToHeadlessWithOneLogLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    setLogEcho(false);
    clearLog();
    Mixer mixer;
    auto device = openAudioDevice(mixer, AudioBackend::Sdl);
    setLogEcho(true);
    EXPECT_TRUE(device->isHeadless());
    ASSERT_EQ(loggedLines().size(), 1u);
    EXPECT_EQ(loggedLines()[0].rfind("Audio: no sound device (", 0), 0u) << loggedLines()[0];
}

TEST(AudioDevice, ARenderingDeviceHearsWhatAHeadlessOneKeepsTrackOf) {
    // Frame times that do not divide into whole samples: both devices keep the fraction, so
    // after the same frames the rendered sound and the bookkeeping agree to the sample.
    Mixer heard, counted;
    ClipPtr ramp = audiotest::rampClip(30000);
    std::vector<float> left;
    RenderingAudioDevice rendering(heard, [&left](const float* stereo, std::size_t frames) {
        for (std::size_t i = 0; i < frames; ++i) left.push_back(stereo[2 * i]);
    });
    HeadlessAudioDevice headless(counted);
    SourceId a = heard.createSource(), b = counted.createSource();
    for (auto [m, s] : {std::pair{&heard, a}, std::pair{&counted, b}}) {
        m->setClip(s, ramp);
        m->play(s);
    }
    for (int frame = 0; frame < 20; ++frame) {
        rendering.update(1.0 / 60.0);
        headless.update(1.0 / 60.0);
    }
    EXPECT_TRUE(rendering.isHeadless());
    EXPECT_EQ(left.size(), 14700u);  // 20 / 60 s at 44100 Hz
    EXPECT_NEAR(heard.position(a), counted.position(b), 1e-9);
    // The samples are the clip's own, in order: sample i of the ramp is (i + 1) / 100.
    EXPECT_FLOAT_EQ(left[0], 0.01f);
    EXPECT_FLOAT_EQ(left[41], 0.42f);
}

}  // namespace
