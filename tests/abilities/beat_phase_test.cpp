// The beat over a long run at any frame step: the hero jumps every 1.5 s of game time, and the
// level's displays (the three dots and the flashing marks, as the templates ship them) show the
// beat's phase in every frame, never drifting away from it.
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "abilities/controlBarra.h"
#include "abilities/jumpTimer.h"
#include "beat_fixture.h"

namespace beattest {
namespace {

struct FrameSteps {
    const char* name;
    std::function<double()> next;
};

class BeatPhaseTest : public BeatTest {
  protected:
    quimby::jumpTimer* dots = nullptr;
    quimby::controlBarra* marks = nullptr;

    void makeLevel() {
        makeHero();
        world->instantiate(platform::loadTemplate(*world, "templates/ui/beat_display.json"), {});
        world->instantiate(platform::loadTemplate(*world, "templates/ui/beat_marks.json"), {});
        dots = world->findFirst<quimby::jumpTimer>();
        marks = world->findFirst<quimby::controlBarra>();
    }
    int litDots() const {
        int n = 0;
        for (const auto* dot : {&dots->punto, &dots->punto2, &dots->punto3})
            n += (*dot && (*dot)->activeSelf()) ? 1 : 0;
        return n;
    }
    bool marksLit() const {
        bool all = true;
        bool any = false;
        for (const auto& mark : marks->puntitos) {
            all = all && mark->activeSelf();
            any = any || mark->activeSelf();
        }
        EXPECT_EQ(all, any) << "the marks flash together";
        return all;
    }
};

TEST_F(BeatPhaseTest, JumpsDotsAndMarksKeepTheBeatForNinetySeconds) {
    std::mt19937 random(11);
    const FrameSteps steps[] = {
        {"1/60 s +- 1 ms",
         [&] { return 1.0 / 60.0 + std::uniform_real_distribution(-0.001, 0.001)(random); }},
        {"0.03 s", [] { return 0.03; }},
        {"0.04 s", [] { return 0.04; }},
    };
    for (const FrameSteps& step : steps) {
        SCOPED_TRACE(step.name);
        TearDown();
        SetUp();
        makeLevel();
        ASSERT_NE(dots, nullptr);
        ASSERT_NE(marks, nullptr);
        ASSERT_EQ(marks->puntitos.size(), 5u);

        world->step(step.next());  // everything starts in this frame
        const double start = world->time().gameTime();
        int jumps = 0;
        float before = body->velocity.y;
        while (world->time().gameTime() - start < 90.0) {
            world->step(step.next());
            const double t = world->time().gameTime() - start;
            // Half-beats reached by this frame (a hair of slack for summed frame steps).
            const long half = static_cast<long>(std::floor((t + 1e-7) / 0.5));
            const bool beatFrame = half / 3 > jumps;
            const bool jumped = body->velocity.y > 10 && body->velocity.y - before > 10;
            before = body->velocity.y;
            if (jumped) ++jumps;
            // Three dots at the beat, two after half a second, one after a second.
            const int expectedDots[] = {3, 2, 1};
            const int lit = litDots();
            const bool flashing = marksLit();
            if (jumped != beatFrame || lit != expectedDots[half % 3] ||
                flashing != (half % 3 == 0)) {
                ADD_FAILURE() << "out of phase at " << t << " s: jumped " << jumped << ", " << lit
                              << " dots, marks " << (flashing ? "lit" : "dark");
                break;  // one frame out of phase tells it all
            }
        }
        EXPECT_EQ(jumps, 60);
    }
}

}  // namespace
}  // namespace beattest
