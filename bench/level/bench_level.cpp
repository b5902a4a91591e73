// One frame of the first level played headless, as the game plays it: the start scene loads
// the manager, which goes on to "nivel_1"; then every frame is a world step at the default
// frame step: input, fixed physics steps, updates, sequences, late update, cameras,
// destruction and scene loads. Target: 5% of a 60 Hz frame, 0.833 ms. Two ways of playing: no
// input (the beat makes the hero jump in place), and holding "Right" through the
// scripted-device path, so that he runs along the level. Drawing is measured apart: a headless
// frame is drawn by SDL's software renderer into a 1280x720 picture, which a window leaves to
// the graphics card.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "../bench_targets.h"
#include "../scratch_data.h"

#include "core/gameMANAGEMENT.h"
#include "menus/StartLoader.h"
#include "platform/core/application.h"
#include "platform/core/device_events.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/run_settings.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/storage/data_folder.h"

using namespace platform;

namespace {

constexpr double kFrameStep = 1.0 / 60.0;
constexpr int kMaxFramesToLevel = 600;  // the start scene hands over in its first frames
// 600 frames: the first 10 s of the level, long enough for several beat jumps and, running,
// for the spikes; a time-based count would stop before the first jump at 1.5 s.
constexpr int kFramesPlayed = 600;
constexpr double kTargetMs = 0.833;

using benchsupport::ScratchData;

// The world of a headless run, set up the way the game's runner sets it up, with the start
// scene loaded and played until the first level is active and its hero exists. Returns null
// and fills `error` when the level never comes.
std::unique_ptr<World> startFirstLevel(std::string& error) {
    RunSettings& settings = runSettings();
    settings.headless = true;
    settings.frameStep = kFrameStep;
    settings.contentDir = std::string(QUIMBY_SOURCE_DIR) + "/content";
    globalRandom().seed(settings.seed);
    application() = Application{};

    auto content = std::make_shared<Content>(settings.contentDir);
    auto world = std::make_unique<World>(content);
    installSystems(*world, settings);
    try {
        world->loadSceneNow(0);
        // The game goes on to the main menu; here the first level is wanted.
        if (auto* next = world->findFirst<quimby::StartLoader>())
            next->buildIndex = world->content().buildIndexOf("nivel_1");
        for (int frame = 0; frame < kMaxFramesToLevel; ++frame) {
            if (world->activeScene().name == "nivel_1" && world->findWithTag("Player"))
                return world;
            world->step(kFrameStep);
        }
    } catch (const ContentError& e) {
        error = std::string("content error: ") + e.what();
        return nullptr;
    }
    error = "the start scene did not reach \"nivel_1\" with a \"Player\" in " +
            std::to_string(kMaxFramesToLevel) + " frames (active scene: \"" +
            world->activeScene().name + "\")";
    return nullptr;
}

// Each run of the loop plays on from the level's first frame. A hero who dies (the running one
// may meet the spikes) comes back with a reload of the level a second later; that reload is
// part of play and stays in the measured frames.
void playFirstLevel(benchmark::State& state, bool holdRight, bool drawing) {
    ScratchData data("level");
    std::string error;
    std::unique_ptr<World> world = startFirstLevel(error);
    if (!world) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (RenderSystem* render = RenderSystem::find(*world)) render->setDrawingEachFrame(drawing);
    if (holdRight) {
        auto* sink = world->system<DeviceEventSink>();
        if (!sink) {
            state.SkipWithError("this build has no input system to send \"Right\" to");
            return;
        }
        sink->scriptedKey("Right", true);  // applied at the start of the next frame
    }
    for (auto _ : state) world->step(kFrameStep);
    if (!drawing) state.counters["target_ms"] = kTargetMs;
    // What the hero did in the measured frames, read after them: beat jumps, deaths, how far.
    if (quimby::gameMANAGEMENT* manager = quimby::gameMANAGEMENT::Instancia.get()) {
        state.counters["jumps"] = manager->saltosTotales;
        state.counters["deaths"] = manager->muertes;
    }
    if (Entity* hero = world->findWithTag("Player")) state.counters["hero_x"] = hero->position().x;
}

void BM_FirstLevelFrameNoInput(benchmark::State& state) {
    playFirstLevel(state, false, false);
}
BENCHMARK(BM_FirstLevelFrameNoInput)->Unit(benchmark::kMillisecond)->Iterations(kFramesPlayed);

void BM_FirstLevelFrameHoldingRight(benchmark::State& state) {
    playFirstLevel(state, true, false);
}
BENCHMARK(BM_FirstLevelFrameHoldingRight)->Unit(benchmark::kMillisecond)->Iterations(kFramesPlayed);

// Without targets of their own: the drawing alone at the level's first frame, and the running
// frames with the headless drawing into the full picture, as a plain headless run does.
void BM_FirstLevelDrawOnly(benchmark::State& state) {
    ScratchData data("level");
    std::string error;
    std::unique_ptr<World> world = startFirstLevel(error);
    RenderSystem* render = world ? RenderSystem::find(*world) : nullptr;
    if (!render) {
        state.SkipWithError(world ? "this build has no drawing module" : error.c_str());
        return;
    }
    world->step(kFrameStep);
    for (auto _ : state) render->draw(*world);
}
BENCHMARK(BM_FirstLevelDrawOnly)->Unit(benchmark::kMillisecond);

void BM_FirstLevelFrameHoldingRightDrawn(benchmark::State& state) {
    playFirstLevel(state, true, true);
}
BENCHMARK(BM_FirstLevelFrameHoldingRightDrawn)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFramesPlayed);

// A fixed iteration count shows in the benchmark's name.
std::string played(const char* benchmark) {
    return std::string(benchmark) + "/iterations:" + std::to_string(kFramesPlayed);
}

}  // namespace

int main(int argc, char** argv) {
    setLogEcho(false);
    using M = std::map<std::string, double>;
    return benchtargets::runWithTargets(
        argc, argv,
        {{"first level frame, no input (beat jumps)",
          [](const M& m) { return m.at(played("BM_FirstLevelFrameNoInput")); }, kTargetMs, "ms"},
         {"first level frame, holding Right",
          [](const M& m) { return m.at(played("BM_FirstLevelFrameHoldingRight")); }, kTargetMs,
          "ms"}});
}
