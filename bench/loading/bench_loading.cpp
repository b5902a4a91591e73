// Loading, each figure against the bare parse of the files it reads (reading them and parsing
// them with nlohmann::json, nothing else), measured in alternating rounds of one run so that
// both sides of a ratio see the same machine:
// - start-up to the first drawn frame of nivel_1: the content folder opened, the world and its
//   systems made, the start scene loaded and played until the frame that loads nivel_1 and
//   draws it (headless, into the 1280x720 offscreen picture), as `quimby --headless` and a
//   window start. Its files: the folder's settings, the start scene, the level and every JSON
//   file they name. Target: at most 8 times their bare parse. Besides the JSON, start-up
//   rasterises the SVGs drawn in the first frame and synthesises the sound effects, which no
//   bare parse covers; 8 leaves room for those and none for a stall such as a tune
//   synthesised before the first frame.
// - the load of the largest level in content/levels (today nivel_1) as the game loads it: the
//   start scene's first frame, which goes on to the level (the scene built, its entities woken
//   and started, its music asked for), without its drawing. Its files: the level and every
//   JSON file it names. Target: at most 3 times their bare parse.
// Sound runs as it does with a sound card: the device moves the mixer on and never waits.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../bench_targets.h"

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/run_settings.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/storage/dataFolder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr double kFrameStep = 1.0 / 60.0;
constexpr int kMaxFramesToLevel = 600;
constexpr int kRounds = 12;
constexpr double kStartUpTarget = 8.0;
constexpr double kLevelLoadTarget = 3.0;
const std::string kContent = std::string(QUIMBY_SOURCE_DIR) + "/content";

// A data folder and a cache folder of their own, so that no run touches the player's.
struct ScratchFolders {
    fs::path path;
    ScratchFolders() {
        std::random_device seed;
        path = fs::temp_directory_path() / ("quimby-bench-loading-" + std::to_string(seed()));
        fs::create_directories(path / "data");
        fs::create_directories(path / "cache");
        setUserDataFolder(path / "data");
        ::setenv("XDG_CACHE_HOME", (path / "cache").c_str(), 1);
    }
    ~ScratchFolders() {
        setUserDataFolder({});
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    ScratchFolders(const ScratchFolders&) = delete;
    ScratchFolders& operator=(const ScratchFolders&) = delete;
};

// Stands in for the sound card: the mixer moves on with the time, and nothing waits for it.
class SoundCardClock final : public AudioDevice {
  public:
    explicit SoundCardClock(Mixer& mixer) : mixer_(mixer) {}
    bool isHeadless() const override { return false; }
    std::string name() const override { return "bench sound card"; }
    void update(double realSeconds) override { mixer_.advance(realSeconds); }

  private:
    Mixer& mixer_;
};

bool isJsonFile(const fs::path& p) {
    std::string e = p.extension().string();
    return e == ".json" || e == ".tmj" || e == ".tsj";
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Every string of a document that names a JSON file of the content folder, relative to the
// folder or to the document (Tiled's way); a sprite frame "sheet.json#frame" names the sheet.
void collectNamed(const nlohmann::json& j, const fs::path& relativeTo, std::set<fs::path>& out) {
    if (j.is_object() || j.is_array()) {
        for (const auto& item : j) collectNamed(item, relativeTo, out);
        return;
    }
    if (!j.is_string()) return;
    std::string s = j.get<std::string>();
    s = s.substr(0, s.find('#'));
    if (s.empty() || !isJsonFile(s)) return;
    for (const fs::path& base : {fs::path(), relativeTo.parent_path()}) {
        fs::path candidate = (base / s).lexically_normal();
        if (fs::is_regular_file(fs::path(kContent) / candidate)) out.insert(candidate);
    }
}

// The files a load reads: `settings` as they are, `roots` and, transitively, what they name.
std::vector<fs::path> filesInvolved(const std::vector<std::string>& settings,
                                    const std::vector<std::string>& roots) {
    std::set<fs::path> found;
    for (const std::string& s : settings)
        if (fs::is_regular_file(fs::path(kContent) / s)) found.insert(s);
    std::vector<fs::path> open(roots.begin(), roots.end());
    std::set<fs::path> followed;
    while (!open.empty()) {
        fs::path next = open.back();
        open.pop_back();
        if (!followed.insert(next).second) continue;
        found.insert(next);
        std::set<fs::path> named;
        collectNamed(nlohmann::json::parse(readText(fs::path(kContent) / next)), next, named);
        for (const fs::path& n : named) open.push_back(n);
    }
    std::vector<fs::path> files;
    for (const fs::path& f : found) files.push_back(fs::path(kContent) / f);
    return files;
}

void bareParse(const std::vector<fs::path>& files) {
    for (const fs::path& f : files) {
        nlohmann::json doc = nlohmann::json::parse(readText(f));
        benchmark::DoNotOptimize(doc);
    }
}

std::uintmax_t totalBytes(const std::vector<fs::path>& files) {
    std::uintmax_t bytes = 0;
    for (const fs::path& f : files) bytes += fs::file_size(f);
    return bytes;
}

// The largest level of the content folder, by file size, as a content path.
std::string largestLevel() {
    fs::path best;
    std::uintmax_t bestSize = 0;
    for (const auto& e : fs::directory_iterator(fs::path(kContent) / "levels"))
        if (e.path().extension() == ".tmj" && e.file_size() > bestSize) {
            best = e.path();
            bestSize = e.file_size();
        }
    return best.empty() ? std::string() : "levels/" + best.filename().string();
}

// A world set up as the game's runner sets it up, with the start scene loaded.
std::unique_ptr<World> openWorld() {
    RunSettings& settings = runSettings();
    settings.headless = true;
    settings.frameStep = kFrameStep;
    settings.contentDir = kContent;
    globalRandom().seed(settings.seed);
    application() = Application{};
    auto world = std::make_unique<World>(std::make_shared<Content>(settings.contentDir));
    installSystems(*world, settings);
    if (AudioSystem* audio = world->system<AudioSystem>())
        audio->setDevice(std::make_unique<SoundCardClock>(audio->mixer()));
    world->loadSceneNow(0);
    return world;
}

// From nothing to the first frame that shows nivel_1 (drawing happens at the end of a frame,
// after the scene loads it asked for).
std::unique_ptr<World> startUp(std::string& error) {
    std::unique_ptr<World> world = openWorld();
    for (int frame = 0; frame < kMaxFramesToLevel; ++frame) {
        world->step(kFrameStep);
        if (world->activeScene().name == "nivel_1" && world->findWithTag("Player")) return world;
    }
    error = "the start scene did not reach \"nivel_1\" in " + std::to_string(kMaxFramesToLevel) +
            " frames";
    return nullptr;
}

double millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The mean of each side over the rounds of the last run.
struct Pair {
    double loadMs = 0;
    double parseMs = 0;
    int rounds = 0;
    double ratio() const { return parseMs > 0 ? loadMs / parseMs : -1; }
};
Pair startUpPair, levelPair;

// One round: the bare parse and the load, in turns first (the even rounds parse first).
void runRounds(benchmark::State& state, Pair& pair, const std::vector<fs::path>& files,
               const std::function<void()>& setUp, const std::function<bool(std::string&)>& load,
               const std::function<void()>& tearDown, double target) {
    pair = {};
    std::string error;
    setUp();
    if (!load(error)) {  // a warm-up round, unmeasured: the first SDL and font openings
        state.SkipWithError(error.c_str());
        return;
    }
    tearDown();
    double parseTotal = 0, loadTotal = 0;
    for (auto _ : state) {
        auto parse = [&] {
            auto start = std::chrono::steady_clock::now();
            bareParse(files);
            parseTotal += millisSince(start);
        };
        if (pair.rounds % 2 == 0) parse();
        setUp();
        auto start = std::chrono::steady_clock::now();
        bool ok = load(error);
        double ms = millisSince(start);
        loadTotal += ms;
        tearDown();
        if (pair.rounds % 2 == 1) parse();
        if (!ok) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(ms / 1000);
        ++pair.rounds;
    }
    pair.loadMs = loadTotal / pair.rounds;
    pair.parseMs = parseTotal / pair.rounds;
    state.counters["parse_ms"] = pair.parseMs;
    state.counters["ratio"] = pair.ratio();
    state.counters["target_ratio"] = target;
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["kbytes"] = static_cast<double>(totalBytes(files)) / 1024;
}

void BM_StartUpToFirstLevelFrame(benchmark::State& state) {
    ScratchFolders folders;
    std::vector<fs::path> files = filesInvolved(
        {"build.json", "layers.json", "input.json", "rendering.json", "achievements.json"},
        {"scenes/inicio.json", "levels/nivel_1.tmj"});
    std::unique_ptr<World> world;
    runRounds(
        state, startUpPair, files, [] {},
        [&](std::string& error) { return (world = startUp(error)) != nullptr; },
        [&] { world.reset(); }, kStartUpTarget);
}
BENCHMARK(BM_StartUpToFirstLevelFrame)
    ->UseManualTime()
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);

void BM_LargestLevelLoad(benchmark::State& state) {
    ScratchFolders folders;
    const std::string level = largestLevel();
    if (level.empty()) {
        state.SkipWithError("content/levels holds no .tmj");
        return;
    }
    std::vector<fs::path> files = filesInvolved({}, {level});
    std::unique_ptr<World> world;
    runRounds(
        state, levelPair, files,
        [&] {
            world = openWorld();
            if (RenderSystem* render = RenderSystem::find(*world))
                render->setDrawingEachFrame(false);
        },
        [&](std::string& error) {
            world->step(kFrameStep);  // the start scene's first frame goes on to the level
            if (world->activeScene().file == level) return true;
            error =
                "the start scene went to \"" + world->activeScene().file + "\", not to " + level;
            return false;
        },
        [&] { world.reset(); }, kLevelLoadTarget);
    state.SetLabel(level);
}
BENCHMARK(BM_LargestLevelLoad)->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setLogEcho(false);
    using M = std::map<std::string, double>;
    return benchtargets::runWithTargets(
        argc, argv,
        {{"start-up to the first frame of nivel_1 / bare parse of its files",
          [](const M&) { return startUpPair.ratio(); }, kStartUpTarget, "ratio"},
         {"load of the largest level / bare parse of its files",
          [](const M&) { return levelPair.ratio(); }, kLevelLoadTarget, "ratio"}});
}
