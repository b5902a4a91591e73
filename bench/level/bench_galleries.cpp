// A frame of each level-object gallery and of every level of the build table, played headless
// without drawing: a gallery with the hero holding "Right" so that he walks into the objects, a
// level playing its recorded playthrough (tests/level/<scene>_play.jsonl, or the fight's script),
// timed over the whole run, or holding Right where it has none. Each is measured against the floor
// of the same work: a bare Box2D world holding a copy of the scene's bodies and shapes at that
// moment (no listener of ours, no components), stepped the same fixed steps. Both run in one
// process in alternating rounds (ours then bare, bare then ours, ...), so that a busy machine
// slows both alike. The figure is the median frame of the scene; the target is 5% of a 60 Hz
// frame, 0.833 ms. The floor and the share above it are printed beside it, to show how much of
// a frame the game's own work takes.
//   --rounds=N   rounds per scene (default 31); Google Benchmark's flags are accepted.
// A level added to content/build.json is measured without an edit here; another gallery is one
// more line in kGalleries.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../bench_targets.h"
#include "../scratch_data.h"

#include "platform/automation/input_script.h"
#include "platform/core/application.h"
#include "platform/core/device_events.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/run_settings.h"
#include "platform/core/world.h"
#include "platform/core/world_system.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_system.h"

using namespace platform;

namespace {

// A scene measured, as `quimby --headless --scene NAME [--input SCRIPT --dt STEP]` starts it.
// Without a script the hero holds Right; with one, the rounds run from `fromSeconds` to
// `toSeconds` of the script, and the figure is the costliest round (the busiest moment).
struct MeasuredScene {
    std::string name;
    std::string script;  // from the source folder; empty: the hero holds Right
    double frameStep = 1.0 / 60.0;
    double fromSeconds = 1.0;
    double toSeconds = 0;
};

const MeasuredScene kGalleries[] = {
    {"gallery_pickups"}, {"gallery_bounce"},    {"gallery_traps"},
    {"gallery_keys"},    {"gallery_hazards"},   {"gallery_dialogue"},
    {"gallery_enemies"}, {"gallery_setpieces"}, {"gallery_shooters"},
};

// Scripts kept elsewhere than tests/level/<scene>_play.jsonl, or played at another step.
const MeasuredScene kScriptedLevels[] = {
    // The first level's playthrough.
    {"nivel_1", "tests/level/playthrough.jsonl"},
    // The witch's two phases, as her recorded win plays them (recorded at 30 frames a second).
    {"nivel_25", "tests/enemies/nivel_25_play.jsonl", 1.0 / 30.0, 10.0, 78.0},
};

std::vector<MeasuredScene> scenes;

// The galleries, then every ordinary, totem, bonus and secret level of the build table in its
// order, each with its recorded playthrough where one is kept, up to the script's last event.
std::vector<MeasuredScene> measuredScenes() {
    std::vector<MeasuredScene> out(std::begin(kGalleries), std::end(kGalleries));
    const std::string source = QUIMBY_SOURCE_DIR;
    std::ifstream file(source + "/content/build.json");
    nlohmann::json table = nlohmann::json::parse(file, nullptr, false);
    if (!table.is_object() || !table["scenes"].is_array()) return out;
    const std::regex level("^(nivel_|totem_|bonus_|secret).*");
    for (const nlohmann::json& entry : table["scenes"]) {
        const std::string name = entry.value("name", std::string());
        if (!std::regex_match(name, level) || entry.value("reserved", false)) continue;
        MeasuredScene measured{name};
        for (const MeasuredScene& known : kScriptedLevels)
            if (known.name == name) measured = known;
        if (measured.script.empty() &&
            std::filesystem::exists(source + "/tests/level/" + name + "_play.jsonl"))
            measured.script = "tests/level/" + name + "_play.jsonl";
        if (!measured.script.empty() && measured.toSeconds <= 0) {
            const InputScript script = InputScript::load(source + "/" + measured.script);
            const std::vector<ScriptedEvent>& events = script.events();
            measured.toSeconds = events.empty() ? measured.fromSeconds : events.back().t;
        }
        out.push_back(measured);
    }
    return out;
}

const MeasuredScene* findScene(const std::string& name) {
    for (const MeasuredScene& s : scenes)
        if (name == s.name) return &s;
    return nullptr;
}

constexpr int kFramesPerRound = 20;
constexpr double kTargetMs = 0.833;
constexpr float kFixedStep = 0.02f;
constexpr int kVelocityIterations = 8;  // as the game's physics steps
constexpr int kPositionIterations = 3;

int rounds = 31;

// Counts the world's physics steps, so that the floor takes as many.
class StepCounter final : public WorldSystem {
  public:
    void fixedStep(World&, double) override { ++steps; }
    long steps = 0;
};

// A bare Box2D world with a copy of every body and shape of another one, as they stand.
class BareCopy {
  public:
    explicit BareCopy(b2World& from) : world_(from.GetGravity()) {
        world_.SetContactListener(&listener_);
        for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
            b2BodyDef def;
            def.type = b->GetType();
            def.position = b->GetPosition();
            def.angle = b->GetAngle();
            def.linearVelocity = b->GetLinearVelocity();
            def.angularVelocity = b->GetAngularVelocity();
            def.gravityScale = b->GetGravityScale();
            def.fixedRotation = b->IsFixedRotation();
            def.bullet = b->IsBullet();
            def.awake = b->IsAwake();
            def.enabled = b->IsEnabled();
            def.allowSleep = b->IsSleepingAllowed();
            def.linearDamping = b->GetLinearDamping();
            b2Body* copy = world_.CreateBody(&def);
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fixture;
                fixture.shape = f->GetShape();
                fixture.density = f->GetDensity();
                fixture.friction = f->GetFriction();
                fixture.restitution = f->GetRestitution();
                fixture.isSensor = f->IsSensor();
                fixture.filter = f->GetFilterData();
                copy->CreateFixture(&fixture);
            }
        }
    }
    void step() { world_.Step(kFixedStep, kVelocityIterations, kPositionIterations); }
    int bodies() const { return world_.GetBodyCount(); }

  private:
    b2ContactListener listener_;
    b2World world_;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

double largest(const std::vector<double>& v) {
    return v.empty() ? -1 : *std::max_element(v.begin(), v.end());
}

struct Result {
    double frameMs = -1;
    double floorMs = -1;
};
std::map<std::string, Result> results;

// Plays a scene frame by frame: its script's events (or Right held) before each step.
class Player {
  public:
    Player(World& world, const MeasuredScene& scene, std::optional<InputScript> script)
        : world_(world), step_(scene.frameStep), script_(std::move(script)) {}
    void frame() {
        elapsed_ += step_;
        if (script_) script_->deliverUntil(elapsed_, world_.system<DeviceEventSink>());
        world_.step(step_);
    }
    double elapsed() const { return elapsed_; }

  private:
    World& world_;
    double step_;
    double elapsed_ = 0;
    std::optional<InputScript> script_;
};

// The scene headless with the start scene before it (what it keeps across loads exists, as in
// play), drawing off, played up to `fromSeconds`: the hero holding Right, or its script.
std::unique_ptr<World> openScene(const MeasuredScene& measured, StepCounter*& counter,
                                 std::unique_ptr<Player>& player, std::string& error) {
    const std::string scene = measured.name;
    RunSettings& settings = runSettings();
    settings.headless = true;
    settings.frameStep = measured.frameStep;
    settings.contentDir = std::string(QUIMBY_SOURCE_DIR) + "/content";
    globalRandom().seed(settings.seed);
    application() = Application{};
    auto world = std::make_unique<World>(std::make_shared<Content>(settings.contentDir));
    installSystems(*world, settings);
    counter = &world->addSystem<StepCounter>();
    if (RenderSystem* render = RenderSystem::find(*world)) render->setDrawingEachFrame(false);
    try {
        world->loadSceneNow(0);
        world->loadSceneNow(scene);
        auto* sink = world->system<DeviceEventSink>();
        if (!sink) {
            error = "this build has no input system to send \"Right\" to";
            return nullptr;
        }
        std::optional<InputScript> script;
        if (!measured.script.empty())
            script = InputScript::load(std::string(QUIMBY_SOURCE_DIR) + "/" + measured.script);
        else
            sink->scriptedKey("Right", true);
        player = std::make_unique<Player>(*world, measured, std::move(script));
        while (player->elapsed() + 1e-9 < measured.fromSeconds) player->frame();
    } catch (const ContentError& e) {
        error = std::string("content error: ") + e.what();
        return nullptr;
    } catch (const std::runtime_error& e) {
        error = e.what();
        return nullptr;
    }
    if (world->activeScene().name != scene) {
        error = "the active scene is \"" + world->activeScene().name + "\", not \"" + scene + "\"";
        return nullptr;
    }
    return world;
}

void frameAgainstFloor(benchmark::State& state, const std::string& scene) {
    benchsupport::ScratchData data("galleries");
    const MeasuredScene& measured = *findScene(scene);
    std::string error;
    StepCounter* counter = nullptr;
    std::unique_ptr<Player> player;
    std::unique_ptr<World> world = openScene(measured, counter, player, error);
    PhysicsSystem* physics = world ? PhysicsSystem::of(*world) : nullptr;
    if (!physics) {
        state.SkipWithError(world ? "this build has no physics" : error.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> ours, bare;
    double bodies = 0;
    long lastSteps = static_cast<long>(kFramesPerRound * measured.frameStep / kFixedStep);
    const bool scripted = !measured.script.empty();
    for (auto _ : state) {
        ours.clear();
        bare.clear();
        for (int round = 0; scripted ? player->elapsed() < measured.toSeconds : round <= rounds;
             ++round) {
            // The floor copies the bodies where this round starts (the copy is not timed).
            BareCopy copy(physics->scene().box2d());
            bodies = copy.bodies();
            long stepsBefore = counter->steps;
            auto timeOurs = [&] {
                auto start = Clock::now();
                for (int i = 0; i < kFramesPerRound; ++i) player->frame();
                return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            };
            auto timeBare = [&](long steps) {
                auto start = Clock::now();
                for (long i = 0; i < steps; ++i) copy.step();
                return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            };
            double o = 0, b = 0;
            if (round % 2 == 0) {
                o = timeOurs();
                b = timeBare(counter->steps - stepsBefore);
            } else {
                // As many steps as the last round took (twenty frames of 1/60 s make sixteen or
                // seventeen of 0.02 s).
                b = timeBare(lastSteps);
                o = timeOurs();
            }
            lastSteps = counter->steps - stepsBefore;
            if (round == 0) continue;  // warms the caches and the allocator
            ours.push_back(o / kFramesPerRound);
            bare.push_back(b / kFramesPerRound);
        }
    }
    Result& r = results[scene];
    r.frameMs = scripted ? largest(ours) : median(ours);
    r.floorMs = median(bare);
    state.counters["frame_ms"] = r.frameMs;
    state.counters["floor_ms"] = r.floorMs;
    state.counters["bodies"] = bodies;
    state.counters["target_ms"] = kTargetMs;
    if (Entity* hero = world->findWithTag("Player")) state.counters["hero_x"] = hero->position().x;
}

}  // namespace

int main(int argc, char** argv) {
    setLogEcho(false);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(3, std::atoi(argv[i] + 9));
    std::vector<benchtargets::Target> targets;
    scenes = measuredScenes();
    for (const MeasuredScene& scene : scenes) {
        std::string name = scene.name;
        const char* how = !scene.script.empty()
                              ? " frame, no drawing, costliest moment of its script"
                              : " frame, no drawing, holding Right";
        benchmark::RegisterBenchmark(("BM_Frame/" + name).c_str(),
                                     [name](benchmark::State& s) { frameAgainstFloor(s, name); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        targets.push_back({name + how,
                           [name](const std::map<std::string, double>&) {
                               auto it = results.find(name);
                               return it == results.end() ? -1.0 : it->second.frameMs;
                           },
                           kTargetMs, "ms"});
    }
    int status = benchtargets::runWithTargets(argc, argv, targets);
    std::printf("\n%-24s %10s %10s %10s\n", "scene", "frame ms", "floor ms", "above");
    for (const MeasuredScene& scene : scenes) {
        auto it = results.find(scene.name);
        if (it == results.end()) continue;
        std::printf("%-24s %10.4f %10.4f %10.4f\n", scene.name.c_str(), it->second.frameMs,
                    it->second.floorMs, it->second.frameMs - it->second.floorMs);
    }
    return status;
}
