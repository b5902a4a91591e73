// The chronometer's tier display: the limit of the best tier still within reach, its clock,
// and the one drop sound each passing of a limit makes. The display follows the clock's count,
// so these tests stop the clock's own tick and set the count themselves.
#include <vector>

#include "goal_fixture.h"

#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace goaltest {
namespace {

// Limits 60, 45, 35, 28, 22 (bronze, silver, gold, platinum, max).
enum class Icon { Nulo, Bronce, Plata, Oro, Platino, Max };

struct Step {
    float count;
    const char* shows;
    Icon icon;
    bool drops;
};

class TierDisplayTest : public GoalTest {
  protected:
    void loadLevel(const char* heldTier) {
        manager->watermelon[kLevel] = true;
        manager->gems[kLevel] = heldTier;
        load();
        clock->cancelAllInvokes();
        extra->audio->clip = quietClip();
    }

    void expectSteps(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.count);
            extra->audio->stop();
            clock->contador = s.count;
            frames(1);
            EXPECT_EQ(extra->tiempo->text, s.shows);
            EXPECT_TRUE(extra->reloj->sprite == icon(s.icon)) << extra->reloj->sprite.reference();
            EXPECT_EQ(extra->audio->isPlaying(), s.drops);
        }
    }

    const platform::Sprite& icon(Icon i) const {
        switch (i) {
            case Icon::Nulo:
                return extra->nulo;
            case Icon::Bronce:
                return extra->bronce;
            case Icon::Plata:
                return extra->plata;
            case Icon::Oro:
                return extra->oro;
            case Icon::Platino:
                return extra->platino;
            case Icon::Max:
                break;
        }
        return extra->max;
    }

    // Long enough to still play at the end of the frame that started it.
    static platform::ClipPtr quietClip() {
        auto clip = std::make_shared<platform::AudioClip>();
        clip->name = "quiet";
        clip->samples.assign(44100, 0.0f);
        return clip;
    }
};

TEST_F(TierDisplayTest, APlatinumLevelStartsAtTheMaxLimitAndDropsAtEachLimit) {
    loadLevel("platino");
    EXPECT_TRUE(extra->platineado);
    expectSteps({{0, "22:00", Icon::Max, false},
                 {21.9f, "22:00", Icon::Max, false},
                 {25, "28:00", Icon::Platino, true},
                 {27, "28:00", Icon::Platino, false},
                 {30, "35:00", Icon::Oro, true},
                 {40, "45:00", Icon::Plata, true},
                 {50, "60:00", Icon::Bronce, true},
                 {70, "--:--", Icon::Nulo, true},
                 {500, "--:--", Icon::Nulo, false}});
}

TEST_F(TierDisplayTest, ALevelBelowPlatinumNeverOffersMaxAndFirstDropsIntoGold) {
    for (const char* held : {"nada", "oro"}) {
        SCOPED_TRACE(held);
        loadLevel(held);
        EXPECT_FALSE(extra->platineado);
        expectSteps({{0, "28:00", Icon::Platino, false},
                     {10, "28:00", Icon::Platino, false},
                     {27.9f, "28:00", Icon::Platino, false},
                     {29, "35:00", Icon::Oro, true},
                     {36, "45:00", Icon::Plata, true},
                     {46, "60:00", Icon::Bronce, true},
                     {61, "--:--", Icon::Nulo, true}});
    }
}

TEST_F(TierDisplayTest, ACountEqualToALimitChangesNothing) {
    loadLevel("max");
    expectSteps({{10, "22:00", Icon::Max, false},
                 {22, "22:00", Icon::Max, false},  // on the max limit: still as it was
                 {23, "28:00", Icon::Platino, true},
                 {28, "28:00", Icon::Platino, false},
                 {35, "28:00", Icon::Platino, false},
                 {36, "45:00", Icon::Plata, false}});  // gold was skipped: no drop armed
}

TEST_F(TierDisplayTest, WithoutTheChronometerTheDisplayStaysAtThePlatinumLimit) {
    load();  // a first run: the clock never counts
    EXPECT_FALSE(clock->melonCogido);
    frames(60);
    EXPECT_EQ(extra->tiempo->text, "28:00");
    EXPECT_TRUE(extra->reloj->sprite == extra->platino);
}

}  // namespace
}  // namespace goaltest
