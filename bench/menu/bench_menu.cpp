// The main menu (scene "menu", build index 1).
// - Its load after the start scene, as the game loads it (the scene built, its entities
//   created, its animators given their sets, its music asked for), against the bare parse of
//   the JSON files it opens (reading them and parsing them with nlohmann::json, nothing else),
//   in alternating rounds of one run so that both sides see the same machine. Each round has
//   a content folder of its own, so nothing parsed before is reused. Target: at most 3 times
//   the bare parse.
// - One frame of the menu without drawing, with every page shown at once (every widget laid
//   out, navigated and animated), as a worst case of what the menu ever shows. Target: 2% of
//   a 60 Hz frame, 0.333 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../bench_targets.h"
#include "../scratch_data.h"

#include "menus/StartLoader.h"
#include "menus/menuManager.h"
#include "platform/audio/clip_worker.h"
#include "platform/core/application.h"
#include "platform/core/content_error.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/run_settings.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr double kFrameStep = 1.0 / 60.0;
constexpr int kRounds = 20;
constexpr int kFrames = 1200;
constexpr double kLoadTarget = 3.0;
constexpr double kFrameTargetMs = 0.333;
const std::string kContent = std::string(QUIMBY_SOURCE_DIR) + "/content";

// The JSON files the menu's load opens: the scene, the templates it uses and the animation
// sets of its animators with their clips.
std::vector<fs::path> menuFiles() {
    std::vector<fs::path> files{kContent + "/scenes/menu.json"};
    for (const char* folder : {"/templates/menu", "/ui/menu/animations"})
        for (const auto& entry : fs::directory_iterator(kContent + folder))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
    return files;
}

void bareParse(const std::vector<fs::path>& files) {
    for (const fs::path& file : files) {
        std::ifstream in(file);
        benchmark::DoNotOptimize(nlohmann::json::parse(in));
    }
}

// A world as the game makes it, with the start scene loaded (the game manager made) and its
// move on to the menu held back, so that the menu is loaded by hand.
std::unique_ptr<World> startScene() {
    RunSettings& settings = runSettings();
    settings.headless = true;
    settings.frameStep = kFrameStep;
    settings.contentDir = kContent;
    globalRandom().seed(settings.seed);
    application() = Application{};
    auto world = std::make_unique<World>(std::make_shared<Content>(settings.contentDir));
    installSystems(*world, settings);
    world->loadSceneNow(0);
    if (auto* next = world->findFirst<quimby::StartLoader>()) next->setEnabled(false);
    if (RenderSystem* render = RenderSystem::find(*world)) render->setDrawingEachFrame(false);
    return world;
}

double millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double loadRatio = -1;

void BM_MenuLoad(benchmark::State& state) {
    benchsupport::ScratchData data("menu");
    const std::vector<fs::path> files = menuFiles();
    double parseTotal = 0, loadTotal = 0;
    int rounds = 0;
    try {
        // An unmeasured round: the first openings of SDL and the fonts.
        startScene()->loadSceneNow("menu");
        ClipWorker::instance().waitIdle();
        for (auto _ : state) {
            auto parse = [&] {
                auto start = std::chrono::steady_clock::now();
                bareParse(files);
                parseTotal += millisSince(start);
            };
            if (rounds % 2 == 0) parse();
            std::unique_ptr<World> world = startScene();
            auto start = std::chrono::steady_clock::now();
            world->loadSceneNow("menu");
            const double ms = millisSince(start);
            loadTotal += ms;
            state.SetIterationTime(ms / 1000);
            ClipWorker::instance().waitIdle();
            world.reset();
            if (rounds % 2 == 1) parse();
            ++rounds;
        }
    } catch (const ContentError& e) {
        state.SkipWithError((std::string("content error: ") + e.what()).c_str());
        return;
    }
    loadRatio = parseTotal > 0 ? loadTotal / parseTotal : -1;
    state.counters["parse_ms"] = parseTotal / rounds;
    state.counters["ratio"] = loadRatio;
    state.counters["target_ratio"] = kLoadTarget;
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_MenuLoad)->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);

void BM_MenuFrameEveryPage(benchmark::State& state) {
    benchsupport::ScratchData data("menu");
    std::unique_ptr<World> world = startScene();
    world->loadSceneNow("menu");
    auto* menu = world->findFirst<quimby::menuManager>();
    if (!menu) {
        state.SkipWithError("the menu scene has no menuManager");
        return;
    }
    for (int i = 0; i < 30; ++i) world->step(kFrameStep);
    for (auto& page : menu->menu)
        if (page) page->setActive(true);
    for (int i = 0; i < 30; ++i) world->step(kFrameStep);
    for (auto _ : state) world->step(kFrameStep);
    state.counters["target_ms"] = kFrameTargetMs;
    ClipWorker::instance().waitIdle();
}
BENCHMARK(BM_MenuFrameEveryPage)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

}  // namespace

int main(int argc, char** argv) {
    setLogEcho(false);
    using M = std::map<std::string, double>;
    return benchtargets::runWithTargets(
        argc, argv,
        {{"main menu load / bare parse of its files", [](const M&) { return loadRatio; },
          kLoadTarget, "ratio"},
         {"main menu frame, every page shown, no drawing",
          [](const M& m) {
              return m.at("BM_MenuFrameEveryPage/iterations:" + std::to_string(kFrames));
          },
          kFrameTargetMs, "ms"}});
}
