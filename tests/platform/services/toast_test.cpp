/*
 * Checks the timing, order and layout of achievement toasts. push() logs and queues a notice,
 * advance() moves its clock on, and frame() tells what to draw at that moment for a given screen,
 * or nothing when no toast shows. The first three tests step a toast directly; the last goes
 * through the games service and its world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/achievement_toast.h"
#include "service_fixture.h"

namespace {

using platform::AchievementToast;
using platform::Vec2;
using servicestest::ServiceTest;

constexpr double kFrame = 1.0 / 60.0;

// Rounds to whole frames: 0.15 s is 9 frames, and adding 0.5 keeps a quotient just below 9 from
// being cut to 8.
void advanceFrames(AchievementToast& toast, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) toast.advance(kFrame);
}

TEST(AchievementToastTest, SlidesInStaysAndSlidesOut) {
    struct Case {
        double at;
        bool showing;
        float minOpacity, maxOpacity;
    };
    // Equal bounds demand an exact opacity; during the two slides anything from 0.1 to 0.9 passes.
    // At 0.0 the toast already counts as showing although its opacity is 0.
    const Case cases[] = {
        {0.0, true, 0, 0},  {0.15, true, 0.1f, 0.9f}, {0.35, true, 1, 1},
        {2.25, true, 1, 1}, {2.5, true, 0.1f, 0.9f},  {2.75, false, 0, 0},
    };
    const Vec2 screen{640, 360};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        platform::setLogEcho(false);
        AchievementToast toast;
        toast.push("Platinum", "Earn every other achievement.");
        advanceFrames(toast, c.at);
        ASSERT_EQ(toast.showing(), c.showing);
        if (!c.showing) {
            EXPECT_FALSE(toast.frame(screen));
            continue;
        }
        auto f = toast.frame(screen);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->title, "Platinum");
        EXPECT_GE(f->opacity, c.minOpacity);
        EXPECT_LE(f->opacity, c.maxOpacity);
        if (f->opacity == 0) {
            // y grows downwards, so a bottom edge of 0 or less puts the whole box above the
            // screen.
            EXPECT_LE(f->box.position.y + f->box.size.y, 0) << "hidden above";
        } else if (f->opacity == 1) {
            EXPECT_GT(f->box.position.y, 0) << "fully on screen";
        }
    }
    platform::setLogEcho(true);
}

TEST(AchievementToastTest, NoticesShowOneAfterTheOtherAndAreLoggedOnce) {
    platform::setLogEcho(false);
    platform::clearLog();
    AchievementToast toast;
    toast.push("First", "a");
    toast.push("Second", "b");
    EXPECT_EQ(platform::loggedLines(), (std::vector<std::string>{"Achievement unlocked: First",
                                                                 "Achievement unlocked: Second"}));
    advanceFrames(toast, 1.0);
    EXPECT_EQ(toast.frame({640, 360})->title, "First");
    // The second toast starts when the first ends, so it is now about 1 s in. It still counts as
    // queued while it shows.
    advanceFrames(toast, AchievementToast::kDuration);
    EXPECT_EQ(toast.frame({640, 360})->title, "Second");
    EXPECT_EQ(toast.queued(), 1u);
    advanceFrames(toast, AchievementToast::kDuration);
    EXPECT_FALSE(toast.showing());
    EXPECT_EQ(platform::loggedLines().size(), 2u);

    // One long frame (a stall, a loading pause) finishes everything it covers.
    toast.push("Third", "c");
    toast.push("Fourth", "d");
    // Time left over from Third has to carry on into Fourth, or Fourth would still be showing.
    toast.advance(AchievementToast::kDuration * 2 + 0.1);
    EXPECT_FALSE(toast.showing());
    platform::setLogEcho(true);
}

TEST(AchievementToastTest, BoxIsCentredWithBothTextsInsideAtAnyScreenSize) {
    platform::setLogEcho(false);
    for (Vec2 screen : {Vec2{640, 360}, Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{200, 400}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        AchievementToast toast;
        toast.push("Title", "Description");
        advanceFrames(toast, 1.0);
        auto f = toast.frame(screen);
        ASSERT_TRUE(f);
        const platform::ToastBox& b = f->box;
        EXPECT_NEAR(b.position.x + b.size.x / 2, screen.x / 2, 0.5f);
        EXPECT_GE(b.position.x, 0);
        EXPECT_LE(b.position.x + b.size.x, screen.x);
        EXPECT_LT(b.position.y + b.size.y, screen.y / 2) << "stays at the top";
        EXPECT_GT(f->titleSize, f->descriptionSize);
        EXPECT_GT(f->textWidth, 0);
        EXPECT_LE(f->titlePosition.x + f->textWidth, b.position.x + b.size.x);
        // A title of size 20 at y 10 needs the description to start below 28, which keeps the two
        // lines apart.
        EXPECT_GT(f->descriptionPosition.y, f->titlePosition.y + f->titleSize * 0.9f);
        EXPECT_LT(f->descriptionPosition.y + f->descriptionSize, b.position.y + b.size.y);
    }
    EXPECT_FALSE(AchievementToast().frame({640, 360}));
    platform::setLogEcho(true);
}

// Most achievements are won on the result screen, where the game clock stands still.
TEST_F(ServiceTest, CompletionShowsAToastOnTheRealClock) {
    platform::AchievementToast& toast = world->system<platform::GamesServiceSystem>()->toast();
    // A toast timed by the scaled clock would never finish here, and the last check would fail.
    world->time().timeScale = 0;
    signIn();
    service->reportProgress("chest2", 100);
    // Takes plat through all its 15 steps at once, which completes it.
    service->incrementAchievement("plat", 15);
    frame();
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Chest two", "Platinum"}));
    ASSERT_TRUE(toast.showing());
    EXPECT_EQ(toast.frame({640, 360})->description, "Another chest.");
    // Covers two toasts in a row; the cast drops part of a frame and the 2 extra frames make up
    // for it.
    frame(static_cast<int>(AchievementToast::kDuration * 2 / kFrame) + 2);
    EXPECT_FALSE(toast.showing());
}

}  // namespace
