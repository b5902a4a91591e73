// The cost of our physics step against a bare Box2D world of the same bodies: 500 dynamic
// boxes resting and sliding on terrain, crossing 200 trigger areas, every notification sent
// to a component. Target: our step costs at most 1.25 times the bare step, the two taken in
// turn in one run.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>

#include "../bench_targets.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

using namespace platform;

namespace {

constexpr int kBodies = 500;
constexpr int kTriggers = 200;
constexpr float kFloorWidth = 500;
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 100;

// The layout both worlds share.
struct BoxSpec {
    Vec2 position;
    Vec2 size;
    Vec2 velocity;
};

std::vector<BoxSpec> terrain() {
    return {{{kFloorWidth / 2, -0.5f}, {kFloorWidth + 2, 1}, {}},
            {{-0.5f, 5}, {1, 10}, {}},
            {{kFloorWidth + 0.5f, 5}, {1, 10}, {}}};
}

std::vector<BoxSpec> bodies() {
    std::vector<BoxSpec> out;
    for (int i = 0; i < kBodies; ++i) {
        float x = 0.5f + static_cast<float>(i) * (kFloorWidth - 1) / kBodies;
        // Every other box slides; the rest rest on the floor until something hits them.
        Vec2 v = i % 2 ? Vec2{i % 4 == 1 ? 3.0f : -3.0f, 0} : Vec2{};
        out.push_back({{x, 0.26f}, {0.5f, 0.5f}, v});
    }
    return out;
}

std::vector<BoxSpec> triggers() {
    std::vector<BoxSpec> out;
    for (int i = 0; i < kTriggers; ++i)
        out.push_back({{1.25f + static_cast<float>(i) * kFloorWidth / kTriggers, 1}, {1, 2}, {}});
    return out;
}

class EmptyListener : public b2ContactListener {
  public:
    void BeginContact(b2Contact*) override {}
    void EndContact(b2Contact*) override {}
};

void addBox(b2World& world, const BoxSpec& spec, b2BodyType type, bool sensor) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(spec.position.x, spec.position.y);
    def.fixedRotation = true;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(spec.size.x / 2, spec.size.y / 2);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1;
    fixture.friction = 0;
    fixture.restitution = 1;
    fixture.isSensor = sensor;
    body->CreateFixture(&fixture);
    body->SetLinearVelocity(b2Vec2(spec.velocity.x, spec.velocity.y));
}

// The bare world: the same boxes straight in Box2D, an empty contact listener.
class BareScene {
  public:
    BareScene() : world_(b2Vec2(0, -9.81f)) {
        world_.SetContactListener(&listener_);
        for (const BoxSpec& s : terrain()) addBox(world_, s, b2_staticBody, false);
        for (const BoxSpec& s : triggers()) addBox(world_, s, b2_staticBody, true);
        for (const BoxSpec& s : bodies()) addBox(world_, s, b2_dynamicBody, false);
        for (int i = 0; i < kWarmUpSteps; ++i) step();
    }
    void step() { world_.Step(kStep, 8, 3); }

  private:
    b2World world_;
    EmptyListener listener_;
};

// Counts what it is told, as game components react to contacts.
class Listener : public Component {
  public:
    int heard = 0;
    void onTriggerEnter(Collider&) override { ++heard; }
    void onTriggerStay(Collider&) override { ++heard; }
    void onTriggerExit(Collider&) override { ++heard; }
    void onCollisionEnter(const Collision&) override { ++heard; }
    void onCollisionStay(const Collision&) override { ++heard; }
    void onCollisionExit(const Collision&) override { ++heard; }
};

Entity* addEntity(World& world, const BoxSpec& spec, bool body, bool trigger) {
    Entity* e = world.createEntity("Box");
    e->setPosition(spec.position);
    if (body) {
        auto* rb = e->addComponent<Rigidbody2D>();
        rb->freezeRotation = true;
        rb->velocity = spec.velocity;
        rb->mass = spec.size.x * spec.size.y;  // as the bare world's density 1 gives
    }
    auto* collider = e->addComponent<BoxCollider>();
    collider->size = spec.size;
    collider->isTrigger = trigger;
    collider->bounciness = 1;
    e->addComponent<Listener>();
    return e;
}

// Ours: entities with components, every notification delivered to a Listener.
class OurScene {
  public:
    OurScene() : physics_(world_.addSystem<PhysicsSystem>()) {
        for (const BoxSpec& s : terrain()) addEntity(world_, s, false, false);
        for (const BoxSpec& s : triggers()) addEntity(world_, s, false, true);
        for (const BoxSpec& s : bodies()) addEntity(world_, s, true, false);
        for (int i = 0; i < kWarmUpSteps; ++i) step();
    }
    void step() { physics_.step(kStep); }
    long heard() const {
        long total = 0;
        for (Listener* l : world_.findAll<Listener>()) total += l->heard;
        return total;
    }

  private:
    World world_;
    PhysicsSystem& physics_;
};

void BM_BareBox2DStep(benchmark::State& state) {
    BareScene bare;
    for (auto _ : state) bare.step();
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMillisecond);

void BM_OurPhysicsStep(benchmark::State& state) {
    OurScene ours;
    for (auto _ : state) ours.step();
    state.counters["notifications_per_step"] =
        static_cast<double>(ours.heard()) / static_cast<double>(state.iterations() + kWarmUpSteps);
}
BENCHMARK(BM_OurPhysicsStep)->Unit(benchmark::kMillisecond);

// The two steps taken in turn, so that a busy machine slows both alike: the ratio of the
// summed times is the figure held against the target.
void BM_StepRatio(benchmark::State& state) {
    BareScene bare;
    OurScene ours;
    using Clock = std::chrono::steady_clock;
    Clock::duration bareTime{}, ourTime{};
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        bare.step();
        Clock::time_point t1 = Clock::now();
        ours.step();
        ourTime += Clock::now() - t1;
        bareTime += t1 - t0;
    }
    state.counters["ratio"] = std::chrono::duration<double>(ourTime).count() /
                              std::chrono::duration<double>(bareTime).count();
}
BENCHMARK(BM_StepRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps the counters too, which the shared recorder does not.
class RatioRecorder : public benchtargets::Recorder {
  public:
    double ratio = -1;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (auto it = r.counters.find("ratio"); it != r.counters.end()) ratio = it->second;
        Recorder::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    setLogEcho(false);
    benchmark::Initialize(&argc, argv);
    RatioRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    const double limit = 1.25;
    bool ok = recorder.ratio >= 0 && recorder.ratio <= limit;
    std::printf("\n%-60s %10.4f %-6s (target <= %g) %s\n",
                "physics step / bare Box2D step (500 bodies, 200 triggers)", recorder.ratio, "x",
                limit, ok ? "ok" : "MISSED");
    return ok ? 0 : 1;
}
