// Runtime costs: a frame of 2,000 entities with 3 small components each (target: 2% of a
// 60 Hz frame, 0.33 ms), loading that scene against the bare JSON parse of the same file
// (target: at most 2.5 times), and resuming 10,000 waiting sequences in one frame (1 ms).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "../bench_targets.h"

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

using namespace platform;

namespace {

class Drift : public Component {
  public:
    Vec2 velocity{0.5f, 0.25f};
    void update() override {
        Vec2 p = entity().localPosition();
        entity().setLocalPosition(p + velocity * static_cast<float>(world().time().deltaTime()));
    }
};

class Pulse : public Component {
  public:
    float phase = 0;
    float rate = 2;
    void update() override {
        phase += rate * static_cast<float>(world().time().deltaTime());
        // One subtraction is enough while a frame adds less than 1: the scene's highest rate, 3,
        // adds 0.05 at 60 Hz.
        if (phase > 1) phase -= 1;
    }
};

class Counter : public Component {
  public:
    int ticks = 0;
    void fixedUpdate() override { ++ticks; }
    void lateUpdate() override {
        if (ticks > 1000000) ticks = 0;
    }
};

class Sleeper : public Component {
  public:
    int wakes = 0;
    Sequence sleepOnce(double seconds) {
        co_await wait(seconds);
        ++wakes;
    }
};

// Lays the entities out in rows of 100 and varies their values by index: entity 1234 stands at
// (34, 12) with velocity (0.2, 0.2) and rate 2. Counter gets no fields, so its ticks start at the
// default 0.
std::string sceneText(int entities) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < entities; ++i) {
        list.push_back({{"name", "E" + std::to_string(i)},
                        {"position", {i % 100, i / 100}},
                        {"components",
                         {{{"type", "Drift"}, {"velocity", {0.1 * (i % 7), 0.2}}},
                          {{"type", "Pulse"}, {"rate", 1 + i % 3}},
                          {{"type", "Counter"}}}}});
    }
    return nlohmann::json{{"entities", list}}.dump();
}

void BM_FrameOf2000Entities(benchmark::State& state) {
    World world;
    world.loadSceneDocument(nlohmann::json::parse(sceneText(2000)), {"bench", -1, ""});
    // An untimed step first, so that work done only in a scene's first frame stays out of the
    // figure.
    world.step(1.0 / 60.0);
    for (auto _ : state) world.step(1.0 / 60.0);
    // Only shown beside the result; the limit that decides ok or MISSED is the one in main, so
    // change both together.
    state.counters["target_ms"] = 0.33;
}
BENCHMARK(BM_FrameOf2000Entities)->Unit(benchmark::kMillisecond);

// The divisor of the load ratio in main; it must parse the same text as BM_LoadScene for the ratio
// to mean anything.
void BM_ParseSceneJson(benchmark::State& state) {
    std::string text = sceneText(2000);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_ParseSceneJson)->Unit(benchmark::kMillisecond);

void BM_LoadScene(benchmark::State& state) {
    std::string text = sceneText(2000);
    World world;
    // The parse is timed here too, so a ratio of 2.5 leaves one and a half parses' worth of time
    // for building the scene.
    for (auto _ : state) world.loadSceneDocument(nlohmann::json::parse(text), {"bench", -1, ""});
    state.counters["target_ratio_to_parse"] = 2.5;
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

void BM_Resume10000Sequences(benchmark::State& state) {
    World world;
    Entity* e = world.createEntity("Sleepers");
    std::vector<Sleeper*> sleepers;
    for (int i = 0; i < 100; ++i) sleepers.push_back(e->addComponent<Sleeper>());
    world.step(1.0 / 60.0);
    for (auto _ : state) {
        // Starting the sequences and the frame they sleep through are kept off the clock; only the
        // step that resumes them is timed.
        state.PauseTiming();
        // Each of the 100 sleepers starts 100 sequences, but every coroutine body runs on the
        // first sleeper, so only its wakes goes up.
        for (int i = 0; i < 10000; ++i)
            sleepers[static_cast<std::size_t>(i % 100)]->startSequence(
                sleepers[0]->sleepOnce(1.5 / 60.0));
        world.step(1.0 / 60.0);  // the waits, 1.5 frames long, are still running after this frame
        state.ResumeTiming();
        world.step(1.0 / 60.0);  // and all 10,000 end in this one
    }
    state.counters["target_ms"] = 1.0;
}
BENCHMARK(BM_Resume10000Sequences)->Unit(benchmark::kMillisecond);

}  // namespace

// The component and field names here are the ones sceneText writes as JSON types and keys; rename
// them in both places.
QUIMBY_COMPONENT(Drift, t) {
    QUIMBY_FIELDS(t, velocity);
}
QUIMBY_COMPONENT(Pulse, t) {
    QUIMBY_FIELDS(t, phase, rate);
}
QUIMBY_COMPONENT(Counter, t) {
    QUIMBY_FIELDS(t, ticks);
}
QUIMBY_COMPONENT(Sleeper, t) {
    QUIMBY_FIELDS(t, wakes);
}

int main(int argc, char** argv) {
    setLogEcho(false);
    using M = std::map<std::string, double>;
    // Figures are looked up by benchmark function name. If a filter flag leaves one out, at()
    // throws, runWithTargets catches it, and the target counts as MISSED with exit code 1.
    return benchtargets::runWithTargets(
        argc, argv,
        {{"frame of 2,000 entities x 3 components",
          [](const M& m) { return m.at("BM_FrameOf2000Entities"); }, 0.33, "ms"},
         {"scene load / bare JSON parse",
          [](const M& m) { return m.at("BM_LoadScene") / m.at("BM_ParseSceneJson"); }, 2.5,
          "ratio"},
         {"resume 10,000 waiting sequences in one frame",
          [](const M& m) { return m.at("BM_Resume10000Sequences"); }, 1.0, "ms"}});
}
