// A frame of each level-object gallery (and of the levels listed with them) played headless
// without drawing, the hero holding "Right" so that he walks into the objects, against the floor
// of the same work: a bare Box2D world holding a copy of the scene's bodies and shapes at that
// moment (no listener of ours, no components), stepped the same fixed steps. Both run in one
// process in alternating rounds (ours then bare, bare then ours, ...), so that a busy machine
// slows both alike. The figure is the median frame of the scene; the target is 5% of a 60 Hz
// frame, 0.833 ms. The floor and the share above it are printed beside it, to show how much of
// a frame the game's own work takes.
//   --rounds=N   rounds per scene (default 31); Google Benchmark's flags are accepted.
// Another scene to measure is one more line in kScenes.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../bench_targets.h"
#include "../scratch_data.h"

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

// The scenes measured, each as `quimby --headless --scene NAME` starts it.
const char* const kScenes[] = {
    "gallery_pickups", "gallery_bounce",   "gallery_traps",   "gallery_keys",
    "gallery_hazards", "gallery_dialogue", "gallery_enemies", "gallery_setpieces",
};

constexpr double kFrameStep = 1.0 / 60.0;
constexpr int kFramesBefore = 60;  // a second of play: the hero spawned and walking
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

struct Result {
    double frameMs = -1;
    double floorMs = -1;
};
std::map<std::string, Result> results;

// The scene headless with the start scene before it (what it keeps across loads exists, as in
// play), drawing off, the hero holding Right, played for a second.
std::unique_ptr<World> openScene(const std::string& scene, StepCounter*& counter,
                                 std::string& error) {
    RunSettings& settings = runSettings();
    settings.headless = true;
    settings.frameStep = kFrameStep;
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
        sink->scriptedKey("Right", true);
        for (int frame = 0; frame < kFramesBefore; ++frame) world->step(kFrameStep);
    } catch (const ContentError& e) {
        error = std::string("content error: ") + e.what();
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
    std::string error;
    StepCounter* counter = nullptr;
    std::unique_ptr<World> world = openScene(scene, counter, error);
    PhysicsSystem* physics = world ? PhysicsSystem::of(*world) : nullptr;
    if (!physics) {
        state.SkipWithError(world ? "this build has no physics" : error.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> ours, bare;
    double bodies = 0;
    long lastSteps = static_cast<long>(kFramesPerRound * kFrameStep / kFixedStep);
    for (auto _ : state) {
        ours.clear();
        bare.clear();
        for (int round = 0; round <= rounds; ++round) {
            // The floor copies the bodies where this round starts (the copy is not timed).
            BareCopy copy(physics->scene().box2d());
            bodies = copy.bodies();
            long stepsBefore = counter->steps;
            auto timeOurs = [&] {
                auto start = Clock::now();
                for (int i = 0; i < kFramesPerRound; ++i) world->step(kFrameStep);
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
    r.frameMs = median(ours);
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
    for (const char* scene : kScenes) {
        std::string name = scene;
        benchmark::RegisterBenchmark(("BM_Frame/" + name).c_str(),
                                     [name](benchmark::State& s) { frameAgainstFloor(s, name); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        targets.push_back({name + " frame, no drawing, holding Right",
                           [name](const std::map<std::string, double>&) {
                               auto it = results.find(name);
                               return it == results.end() ? -1.0 : it->second.frameMs;
                           },
                           kTargetMs, "ms"});
    }
    int status = benchtargets::runWithTargets(argc, argv, targets);
    std::printf("\n%-24s %10s %10s %10s\n", "scene", "frame ms", "floor ms", "above");
    for (const char* scene : kScenes) {
        auto it = results.find(scene);
        if (it == results.end()) continue;
        std::printf("%-24s %10.4f %10.4f %10.4f\n", scene, it->second.frameMs, it->second.floorMs,
                    it->second.frameMs - it->second.floorMs);
    }
    return status;
}
