// Loading, each figure against the bare parse of the files it reads (reading them and parsing
// them with nlohmann::json, nothing else), measured in alternating rounds of one run so that
// both sides of a ratio see the same machine. The files are the JSON files of the content
// folder that the load opens (watched with inotify in an unmeasured first round):
// - start-up to the first drawn frame of nivel_1: the content folder opened, the world and its
//   systems made, the start scene loaded and played until the frame that loads nivel_1 and
//   draws it (headless, into the 1280x720 offscreen picture), as `quimby --headless` and a
//   window start, measured twice:
//   - warm: the pictures of the first frame kept from an earlier run (the picture cache of
//     the player's cache folder, as every start after the first finds it). Target: at most 8
//     times the bare parse. Besides the JSON, start-up opens SDL and the fonts, builds the
//     physics and reads the kept pictures into the atlas, which no bare parse covers; 8 leaves
//     room for those and none for a stall such as a tune synthesised before the first frame
//     (that alone was 7 times the bare parse).
//   - cold: an empty cache folder, as the very first start: every SVG of the first frame is
//     rasterised and kept in the cache. Target: at most 13 times the bare parse (the largest
//     picture, the hills across the screen, takes about 3 times the parse alone to rasterise).
// - the load of the largest level in content/levels (its build-table name is its file's name)
//   as the game loads it: the start scene's first frame, which goes on to the level (the scene
//   built, its entities and the hero it spawns woken and started, its music asked for), without its
//   drawing. Target: at most 3 times the bare parse.
// - the level's tune, made by the clip worker while the level plays, from the start of its
//   loading frame until its samples are there, with an empty tune cache (a first run). Target:
//   500 ms, the most a tune asked for may take to be heard.
// Sound runs as it does with a sound card: the device moves the mixer on and never waits for a
// tune (a headless device waits for it at the next frame). Each round starts with an empty
// tune cache (and, but for the warm start, no kept pictures) and ends once the clip worker has
// nothing left to do.
#include <benchmark/benchmark.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../bench_targets.h"

#include "core/gameMANAGEMENT.h"
#include "menus/StartLoader.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_worker.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/run_settings.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/storage/data_folder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr double kFrameStep = 1.0 / 60.0;
constexpr int kMaxFramesToLevel = 600;
constexpr int kRounds = 12;
constexpr double kStartUpTarget = 8.0;
constexpr double kColdStartUpTarget = 13.0;
constexpr double kLevelLoadTarget = 3.0;
constexpr double kTuneReadyTargetMs = 500;  // a tune asked for plays within half a second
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
    // A cold tune cache: every round makes the level's tune, as a first run does.
    void clearTunes() const {
        std::error_code ec;
        fs::remove_all(path / "cache" / "quimby" / "tunes", ec);
    }
    // Nothing kept at all: no tune, no picture.
    void clearAll() const {
        std::error_code ec;
        fs::remove_all(path / "cache", ec);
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

// The JSON files of the content folder that are opened while it watches (inotify on every
// folder of it): what a load really reads, whoever reads it.
class OpenedFiles {
  public:
    OpenedFiles() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        watch(kContent);
        for (const auto& e : fs::recursive_directory_iterator(kContent))
            if (e.is_directory()) watch(e.path());
    }
    ~OpenedFiles() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

    std::vector<fs::path> jsonFiles() {
        alignas(inotify_event) char buffer[1 << 16];
        for (;;) {
            ssize_t n = fd_ >= 0 ? ::read(fd_, buffer, sizeof buffer) : -1;
            if (n <= 0) break;
            for (char* p = buffer; p < buffer + n;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                if (event->len > 0 && folders_.count(event->wd)) {
                    fs::path file = folders_[event->wd] / event->name;
                    if (isJsonFile(file)) opened_.insert(file);
                }
                p += sizeof(inotify_event) + event->len;
            }
        }
        return {opened_.begin(), opened_.end()};
    }

  private:
    void watch(const fs::path& folder) {
        int wd = fd_ >= 0 ? inotify_add_watch(fd_, folder.c_str(), IN_OPEN) : -1;
        if (wd >= 0) folders_[wd] = folder;
    }
    int fd_;
    std::map<int, fs::path> folders_;
    std::set<fs::path> opened_;
};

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

// A world set up as the game's runner sets it up, with the start scene loaded and set to go on
// to the named level instead of the main menu.
std::unique_ptr<World> openWorld(const std::string& level = "nivel_1") {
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
    // The game goes on to the main menu; these figures are about a level.
    if (auto* next = world->findFirst<quimby::StartLoader>())
        next->buildIndex = world->content().buildIndexOf(level);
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
Pair startUpPair, coldStartUpPair, levelPair, firstLevelPair;
// From the start of the frame that loads the level until its tune is made, cold cache.
double tuneReadyMs = -1;

// One round: the bare parse and the load, in turns first (the even rounds parse first).
void runRounds(benchmark::State& state, Pair& pair, const std::function<void()>& setUp,
               const std::function<bool(std::string&)>& load, const std::function<void()>& tearDown,
               double target) {
    pair = {};
    std::string error;
    // A warm-up round, unmeasured (the first SDL and font openings), which tells the files.
    std::vector<fs::path> files;
    setUp();
    {
        OpenedFiles opened;
        bool ok = load(error);
        files = opened.jsonFiles();
        if (!ok) {
            state.SkipWithError(error.c_str());
            return;
        }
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

// The tune that the level plays, made by the clip worker: nothing of it may be left when the
// next round starts (it would compete with that round for the processor).
ClipPtr levelTune() {
    quimby::gameMANAGEMENT* manager = quimby::gameMANAGEMENT::Instancia.get();
    return manager && manager->audioGame ? manager->audioGame->clip : nullptr;
}

void finishRound(std::unique_ptr<World>& world) {
    ClipWorker::instance().waitIdle();
    world.reset();
}

// The warm-up round leaves the pictures of the first frame in the cache for the others.
void BM_StartUpToFirstLevelFrame(benchmark::State& state) {
    ScratchFolders folders;
    std::unique_ptr<World> world;
    runRounds(
        state, startUpPair, [&] { folders.clearTunes(); },
        [&](std::string& error) { return (world = startUp(error)) != nullptr; },
        [&] { finishRound(world); }, kStartUpTarget);
}
BENCHMARK(BM_StartUpToFirstLevelFrame)
    ->UseManualTime()
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);

void BM_ColdStartUpToFirstLevelFrame(benchmark::State& state) {
    ScratchFolders folders;
    std::unique_ptr<World> world;
    runRounds(
        state, coldStartUpPair, [&] { folders.clearAll(); },
        [&](std::string& error) { return (world = startUp(error)) != nullptr; },
        [&] { finishRound(world); }, kColdStartUpTarget);
}
BENCHMARK(BM_ColdStartUpToFirstLevelFrame)
    ->UseManualTime()
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);

// The load of `level` (a content path) against the bare parse of its files; `tuneMs`, when
// given, gets the time from the loading frame to the level's tune being made.
void levelLoad(benchmark::State& state, Pair& pair, const std::string& level, double* tuneMs) {
    ScratchFolders folders;
    std::unique_ptr<World> world;
    std::chrono::steady_clock::time_point loadStart;
    double tuneTotal = 0;
    if (tuneMs) *tuneMs = -1;
    runRounds(
        state, pair,
        [&] {
            folders.clearAll();
            world = openWorld(fs::path(level).stem().string());
            if (RenderSystem* render = RenderSystem::find(*world))
                render->setDrawingEachFrame(false);
        },
        [&](std::string& error) {
            loadStart = std::chrono::steady_clock::now();
            world->step(kFrameStep);  // the start scene's first frame goes on to the level
            if (world->activeScene().file == level) return true;
            error =
                "the start scene went to \"" + world->activeScene().file + "\", not to " + level;
            return false;
        },
        [&] {
            if (ClipPtr tune = levelTune()) {
                ClipWorker::instance().wait(tune);
                tuneTotal += millisSince(loadStart);
            }
            finishRound(world);
        },
        kLevelLoadTarget);
    if (tuneMs && pair.rounds > 0) {
        // The warm-up round waited for its tune too.
        *tuneMs = tuneTotal / (pair.rounds + 1);
        state.counters["tune_ready_ms"] = *tuneMs;
    }
    state.SetLabel(level);
}
void BM_LargestLevelLoad(benchmark::State& state) {
    const std::string level = largestLevel();
    if (level.empty()) {
        state.SkipWithError("content/levels holds no .tmj");
        return;
    }
    levelLoad(state, levelPair, level, &tuneReadyMs);
}
BENCHMARK(BM_LargestLevelLoad)->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);

void BM_FirstLevelLoad(benchmark::State& state) {
    levelLoad(state, firstLevelPair, "levels/nivel_1.tmj", nullptr);
}
BENCHMARK(BM_FirstLevelLoad)->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setLogEcho(false);
    using M = std::map<std::string, double>;
    return benchtargets::runWithTargets(
        argc, argv,
        {{"start-up to the first frame of nivel_1 / bare parse of its files",
          [](const M&) { return startUpPair.ratio(); }, kStartUpTarget, "ratio"},
         {"the same, the first start (no picture cache) / bare parse",
          [](const M&) { return coldStartUpPair.ratio(); }, kColdStartUpTarget, "ratio"},
         {"load of nivel_1 / bare parse of its files",
          [](const M&) { return firstLevelPair.ratio(); }, kLevelLoadTarget, "ratio"},
         {"load of the largest level / bare parse of its files",
          [](const M&) { return levelPair.ratio(); }, kLevelLoadTarget, "ratio"},
         {"the level's tune made, from its loading frame (no cache)",
          [](const M&) { return tuneReadyMs; }, kTuneReadyTargetMs, "ms"}});
}
