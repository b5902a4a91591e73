// The cost of our physics step against a bare Box2D world of the same shapes (with an empty
// contact listener), in three scenes:
//   busy      500 boxes sliding over a floor through 200 trigger areas and knocking into one
//             another, every change of contact told to a component, stays to a few;
//   sleeping  the same boxes come to rest, all asleep;
//   statics   10,000 static boxes that nothing touches.
// The two sides run in alternating rounds in one process (bare then ours, ours then bare, ...)
// so that a busy machine slows both alike; a figure is our median round over the bare median
// round. Targets: busy at most 1.15 times, sleeping 1.3, statics 1.2.
//   --rounds=N   rounds per scene (default 31); Google Benchmark's flags are accepted.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

using namespace platform;

namespace {

constexpr int kBodies = 500;
constexpr int kTriggers = 200;
constexpr int kStatics = 10000;
constexpr float kFloorWidth = 500;
constexpr float kStep = 0.02f;
constexpr float kFriction = 0.4f;
constexpr float kKick = 4;         // units per second: a box slides about 2 units, for 1 s
constexpr int kBusyWarmUp = 3;     // steps after the kick before the busy steps are timed
constexpr int kBusySteps = 40;     // most still sliding
constexpr int kSettleSteps = 600;  // at most, until every box sleeps
constexpr int kSleepSteps = 50;
constexpr int kStaticSteps = 30;
constexpr int kStayListenerEvery = 50;  // one box in 50 listens to stays (as the hero does)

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
        float x = 1 + static_cast<float>(i) * (kFloorWidth - 2) / kBodies;
        // Every other box is kicked, towards or away from its neighbours; the rest stand
        // until something knocks them.
        Vec2 v = i % 2 ? Vec2{i % 4 == 1 ? kKick : -kKick, 0} : Vec2{};
        out.push_back({{x, 0.25f}, {0.5f, 0.5f}, v});
    }
    return out;
}

std::vector<BoxSpec> triggers() {
    std::vector<BoxSpec> out;
    for (int i = 0; i < kTriggers; ++i)
        out.push_back({{1.25f + static_cast<float>(i) * kFloorWidth / kTriggers, 1}, {1, 2}, {}});
    return out;
}

// Blocks in a grid high above everything: nothing ever touches them.
std::vector<BoxSpec> statics() {
    std::vector<BoxSpec> out;
    for (int i = 0; i < kStatics; ++i)
        out.push_back(
            {{static_cast<float>(i % 100) * 3, 100 + static_cast<float>(i / 100) * 3}, {1, 1}, {}});
    return out;
}

// What a box is in a scene.
enum class Kind {
    Ground,     // static, solid, its entity tells a component of its contacts
    Area,       // static trigger area, the same
    Block,      // static, solid, nothing listens
    Box,        // dynamic, a component hears its changes of contact
    StayedBox,  // dynamic, a component hears every step of its contacts too
};

// ---------------------------------------------------------------- bare Box2D

class EmptyListener : public b2ContactListener {
  public:
    void BeginContact(b2Contact*) override {}
    void EndContact(b2Contact*) override {}
};

class BareScene {
  public:
    BareScene() : world_(b2Vec2(0, -9.81f)) { world_.SetContactListener(&listener_); }

    void add(const BoxSpec& spec, Kind kind) {
        bool dynamic = kind == Kind::Box || kind == Kind::StayedBox;
        b2BodyDef def;
        def.type = dynamic ? b2_dynamicBody : b2_staticBody;
        def.position.Set(spec.position.x, spec.position.y);
        def.fixedRotation = true;
        b2Body* body = world_.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(spec.size.x / 2, spec.size.y / 2);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1;
        fixture.friction = kFriction;
        fixture.restitution = 0;
        fixture.isSensor = kind == Kind::Area;
        body->CreateFixture(&fixture);
        body->SetLinearVelocity(b2Vec2(spec.velocity.x, spec.velocity.y));
    }
    void step() { world_.Step(kStep, 8, 3); }
    int awake() {
        int n = 0;
        for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
            if (b->GetType() != b2_staticBody && b->IsAwake()) ++n;
        return n;
    }

  private:
    b2World world_;
    EmptyListener listener_;
};

// ---------------------------------------------------------------- ours

// Counts the changes of contact, as game components react to touches.
class BenchToucher : public Component {
  public:
    long heard = 0;
    void onTriggerEnter(Collider&) override { ++heard; }
    void onTriggerExit(Collider&) override { ++heard; }
    void onCollisionEnter(const Collision&) override { ++heard; }
    void onCollisionExit(const Collision&) override { ++heard; }
};

// Also hears every step of every touch, as the hero does.
class BenchStayListener : public BenchToucher {
  public:
    void onTriggerStay(Collider&) override { ++heard; }
    void onCollisionStay(const Collision&) override { ++heard; }
};

QUIMBY_COMPONENT(BenchToucher, t) {}
QUIMBY_COMPONENT(BenchStayListener, t) {}

class OurScene {
  public:
    OurScene() : physics_(world_.addSystem<PhysicsSystem>()) {}

    void add(const BoxSpec& spec, Kind kind) {
        Entity* e = world_.createEntity("Box");
        e->setPosition(spec.position);
        if (kind == Kind::Box || kind == Kind::StayedBox) {
            auto* rb = e->addComponent<Rigidbody2D>();
            rb->freezeRotation = true;
            rb->velocity = spec.velocity;
            rb->mass = spec.size.x * spec.size.y;  // as the bare world's density 1 gives
        }
        auto* collider = e->addComponent<BoxCollider>();
        collider->size = spec.size;
        collider->isTrigger = kind == Kind::Area;
        collider->friction = kFriction;
        if (kind == Kind::StayedBox)
            e->addComponent<BenchStayListener>();
        else if (kind != Kind::Block)
            e->addComponent<BenchToucher>();
    }
    void step() { physics_.step(kStep); }
    int awake() {
        int n = 0;
        for (Rigidbody2D* rb : world_.findAll<Rigidbody2D>())
            if (rb->isAwake()) ++n;
        return n;
    }
    long heard() const {
        long total = 0;
        for (BenchToucher* l : world_.findAll<BenchToucher>()) total += l->heard;
        return total;
    }

  private:
    World world_;
    PhysicsSystem& physics_;
};

template <class Scene>
void buildBoxes(Scene& scene) {
    for (const BoxSpec& s : terrain()) scene.add(s, Kind::Ground);
    for (const BoxSpec& s : triggers()) scene.add(s, Kind::Area);
    std::vector<BoxSpec> boxes = bodies();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        scene.add(boxes[i], i % kStayListenerEvery == 0 ? Kind::StayedBox : Kind::Box);
}

template <class Scene>
void buildStatics(Scene& scene) {
    for (const BoxSpec& s : statics()) scene.add(s, Kind::Block);
}

// ---------------------------------------------------------------- rounds

using Clock = std::chrono::steady_clock;

template <class Scene>
double timeSteps(Scene& scene, int steps) {
    Clock::time_point t0 = Clock::now();
    for (int i = 0; i < steps; ++i) scene.step();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / steps;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures {
    std::vector<double> bare, ours;
    void add(double b, double o) {
        bare.push_back(b);
        ours.push_back(o);
    }
    double ratio() const { return median(ours) / median(bare); }
};

// Runs `a` and `b` one after the other, each round in the other order; returns their times.
template <class A, class B>
std::pair<double, double> alternate(int round, A&& a, B&& b) {
    double ta = 0, tb = 0;
    if (round % 2 == 0) {
        ta = a();
        tb = b();
    } else {
        tb = b();
        ta = a();
    }
    return {ta, tb};
}

struct Options {
    int rounds = 31;
};

}  // namespace

int main(int argc, char** argv) {
    setLogEcho(false);
    benchmark::Initialize(&argc, argv);
    Options options;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            options.rounds = std::max(3, std::atoi(argv[i] + 9));

    Figures busy, sleeping, idle;
    long heardBusy = 0, heardSleeping = 0;
    // Bodies awake once the boxes have settled, and after the timed steps of the sleeping scene
    // (the most in any round): all four must be 0 for that scene to measure sleeping bodies.
    int awakeBare = 0, awakeOurs = 0, awakeTimedBare = 0, awakeTimedOurs = 0;
    // Round 0 warms the caches and the allocator and is not counted.
    for (int round = 0; round <= options.rounds; ++round) {
        auto bare = std::make_unique<BareScene>();
        auto ours = std::make_unique<OurScene>();
        buildBoxes(*bare);
        buildBoxes(*ours);
        for (int i = 0; i < kBusyWarmUp; ++i) bare->step(), ours->step();
        long before = ours->heard();
        auto [b1, o1] = alternate(
            round, [&] { return timeSteps(*bare, kBusySteps); },
            [&] { return timeSteps(*ours, kBusySteps); });
        long afterBusy = ours->heard();
        for (int i = 0; i < kSettleSteps && (bare->awake() > 0 || ours->awake() > 0); ++i)
            bare->step(), ours->step();
        awakeBare = std::max(awakeBare, bare->awake());
        awakeOurs = std::max(awakeOurs, ours->awake());
        long settled = ours->heard();
        auto [b2, o2] = alternate(
            round, [&] { return timeSteps(*bare, kSleepSteps); },
            [&] { return timeSteps(*ours, kSleepSteps); });
        awakeTimedBare = std::max(awakeTimedBare, bare->awake());
        awakeTimedOurs = std::max(awakeTimedOurs, ours->awake());
        if (round == 0) continue;
        busy.add(b1, o1);
        sleeping.add(b2, o2);
        heardBusy += afterBusy - before;
        heardSleeping += ours->heard() - settled;
    }
    {
        BareScene bare;
        OurScene ours;
        buildStatics(bare);
        buildStatics(ours);
        for (int i = 0; i < 5; ++i) bare.step(), ours.step();
        for (int round = 0; round <= options.rounds; ++round) {
            auto [b, o] = alternate(
                round, [&] { return timeSteps(bare, kStaticSteps); },
                [&] { return timeSteps(ours, kStaticSteps); });
            if (round > 0) idle.add(b, o);
        }
    }

    const double rounds = options.rounds;
    std::printf("%d rounds per scene; median microseconds per step, bare Box2D and ours\n",
                options.rounds);
    std::printf("  busy      %8.1f %8.1f   notifications per step %.1f\n", median(busy.bare),
                median(busy.ours), static_cast<double>(heardBusy) / (rounds * kBusySteps));
    std::printf("  sleeping  %8.1f %8.1f   notifications per step %.1f\n", median(sleeping.bare),
                median(sleeping.ours), static_cast<double>(heardSleeping) / (rounds * kSleepSteps));
    std::printf(
        "            awake bodies of %d, bare / ours: settled %d / %d, after the timed steps "
        "%d / %d\n",
        kBodies, awakeBare, awakeOurs, awakeTimedBare, awakeTimedOurs);
    std::printf("  statics   %8.1f %8.1f\n\n", median(idle.bare), median(idle.ours));

    struct Target {
        const char* label;
        double figure;
        double limit;
    };
    const Target targets[] = {
        {"physics step / bare Box2D, busy (500 boxes, 200 triggers)", busy.ratio(), 1.15},
        {"physics step / bare Box2D, the same boxes asleep", sleeping.ratio(), 1.3},
        {"physics step / bare Box2D, 10,000 idle static colliders", idle.ratio(), 1.2},
    };
    int status = 0;
    for (const Target& t : targets) {
        bool ok = t.figure >= 0 && t.figure <= t.limit;
        if (!ok) status = 1;
        std::printf("%-60s %10.4f %-6s (target <= %g) %s\n", t.label, t.figure, "x", t.limit,
                    ok ? "ok" : "MISSED");
    }
    if (awakeBare > 0 || awakeOurs > 0 || awakeTimedBare > 0 || awakeTimedOurs > 0) {
        std::printf("the sleeping scene did not come to rest\n");
        status = 1;
    }
    return status;
}
