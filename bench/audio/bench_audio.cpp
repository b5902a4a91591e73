// Audio costs: mixing many voices (the per-second budget of the sound thread) and the
// one-time synthesis of sounds and tunes. Target: mixing 32 voices takes at most 2% of one core.
#include <benchmark/benchmark.h>
#include <time.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../bench_targets.h"

#include "platform/audio/mixer.h"
#include "platform/audio/music_definition.h"
#include "platform/audio/music_render.h"
#include "platform/audio/sound_definition.h"
#include "platform/audio/sound_synth.h"

using namespace platform;

namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

ClipPtr synth(const std::string& text, double seconds) {
    SoundDefinition s = parseSoundDefinition(text, "bench.sfx");
    s.sustain = seconds;
    return std::make_shared<AudioClip>(renderSound(s));
}

// 32 voices for one second of output, mixed in device-sized blocks: 24 sources with clips of
// their own at mixed pitches (half of them looping) and 8 one-shots on top.
void mixThirtyTwoVoices(benchmark::State& state) {
    const ClipPtr tone = synth("wave saw\nfrequency 220\ndecay 0\n", 3.0);
    const ClipPtr hit = synth("wave noise\nfrequency 3000\ndecay 0\n", 1.5);
    const float pitches[] = {1, 0.5f, 1.5f, -1, 2, 0.75f, -0.8f, 1.25f};
    Mixer mixer;
    std::vector<SourceId> sources;
    for (int i = 0; i < 24; ++i) {
        SourceId s = mixer.createSource();
        mixer.setClip(s, tone);
        mixer.setPitch(s, pitches[i % 8]);
        mixer.setLoop(s, i % 2 == 0);
        mixer.setVolume(s, 0.04f);
        sources.push_back(s);
    }
    constexpr std::size_t kBlock = 1024;
    std::vector<float> out(kBlock * Mixer::kChannels);
    const double cpuStart = threadCpuSeconds();
    for (auto _ : state) {
        for (std::size_t i = 0; i < sources.size(); ++i) {
            mixer.play(sources[i]);
            if (i < 8) mixer.playOneShot(sources[i], hit);
        }
        for (std::size_t done = 0; done < static_cast<std::size_t>(kAudioSampleRate);
             done += kBlock) {
            mixer.mix(out.data(), std::min(kBlock, kAudioSampleRate - done));
            benchmark::DoNotOptimize(out.data());
        }
    }
    // Each iteration is one second of sound, so CPU seconds per iteration is the share of one
    // core the mixer needs to keep up (the budget is 2 %).
    const double cpu = threadCpuSeconds() - cpuStart;
    state.counters["realtime_percent"] = 100 * cpu / static_cast<double>(state.iterations());
}
BENCHMARK(mixThirtyTwoVoices)->Unit(benchmark::kMillisecond);

void synthesizeOneSecondSound(benchmark::State& state) {
    SoundDefinition s = parseSoundDefinition(
        "wave square\nfrequency 600\nslide -1\nvibrato_depth 0.05\nlowpass 3000\n"
        "highpass 100\nattack 0.01\nsustain 0.5\ndecay 0.49\n",
        "bench.sfx");
    for (auto _ : state) benchmark::DoNotOptimize(renderSound(s).samples.data());
}
BENCHMARK(synthesizeOneSecondSound)->Unit(benchmark::kMillisecond);

// A 32-bar tune of four voices: what loading one level's music costs.
void renderTune(benchmark::State& state) {
    MusicDefinition m = parseMusicDefinition(R"(
        tempo 120
        step 1/4
        instrument lead
          wave square
          duty 0.25
          vibrato_depth 0.01
          decay 0.1
          volume 0.25
        end
        instrument pad
          wave triangle
          attack 0.1
          decay 0.4
          volume 0.2
        end
        instrument bass
          wave saw
          lowpass 800
          decay 0.05
          volume 0.3
        end
        instrument hat
          hold no
          wave noise
          frequency 8000
          sustain 0.01
          decay 0.05
          volume 0.15
        end
        pattern a
          lead C5 - E5 - G5 - E5 - D5 - - - C5 - - -
          pad  C4+E4+G4:16
          bass C2 - C3 - C2 - C3 - G1 - G2 - G1 - G2 -
          hat  x . x . x . x . x . x . x . x .
        end
        pattern b
          lead A4 - C5 - E5 - C5 - B4 - - - G4 - - -
          pad  A3+C4+E4:8 G3+B3+D4:8
          bass A1 - A2 - A1 - A2 - G1 - G2 - G1 - G2 -
          hat  x . x x x . x . x . x x x . x .
        end
        song a b a b | a*6 b*6 a b a b a*4 b*4
    )",
                                             "bench.music");
    for (auto _ : state) benchmark::DoNotOptimize(renderMusic(m).samples.data());
    state.counters["tune_seconds"] = m.duration();
}
BENCHMARK(renderTune)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    using M = std::map<std::string, double>;
    // One iteration mixes one second of sound: its milliseconds over 10 are percent of real time.
    return benchtargets::runWithTargets(
        argc, argv,
        {{"mixing 32 voices, share of one core in real time",
          [](const M& m) { return m.at("mixThirtyTwoVoices") / 10; }, 2, "%"}});
}
