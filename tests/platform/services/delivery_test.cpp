/*
 * Pins down when the service answers: not inside the call, but in the next frame, in the order of
 * asking across different kinds of request. One test asks from outside the frame loop and once
 * from inside an answer, another asks from a component's update, and the last checks the log lines
 * written for answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "service_fixture.h"

namespace {

using servicestest::ServiceTest;

// Asks the service for the list in its first update and notes the frame of call and answer.
class Asker : public platform::Component {
  public:
    std::int64_t askedIn = -1;
    std::int64_t answeredIn = -1;
    void update() override {
        // Limits the component to one request; without it askedIn would move on with every update.
        if (askedIn >= 0) return;
        askedIn = world().time().frameCount();
        // The callback holds this, so the component must still exist when the answer comes.
        platform::gamesService(world())->loadAchievements(
            [this](auto) { answeredIn = world().time().frameCount(); });
    }
};

TEST_F(ServiceTest, AnswersComeInALaterFrameInOrder) {
    signIn();
    std::vector<std::string> journal;
    auto note = [&](std::string what) {
        // The text is captured by value because the parameter is gone by the time the answer runs;
        // the journal outlives the frames, so a reference is enough.
        return [&journal, what](bool ok) { journal.push_back(what + (ok ? "" : " failed")); };
    };
    service->reportProgress("chest1", 40, note("report chest1"));
    service->incrementAchievement("plat", 2, note("increment plat"));
    service->loadAchievements([&](auto list) {
        journal.push_back("load " + std::to_string(entry(*list, "plat").currentSteps));
        // Asked inside an answer: answered in the frame after, not in this one.
        service->reportProgress("chest2", 100, note("report chest2"));
    });
    service->authenticate(
        [&](platform::SignInStatus s) { journal.push_back(std::string(signInStatusName(s))); });
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(service->pendingRequests(), 4u);

    frame();
    // "load 2" shows that the increment asked for earlier in the same frame was applied before the
    // list was built.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"report chest1", "increment plat", "load 2", "Success"}));
    EXPECT_EQ(service->pendingRequests(), 1u);
    frame();
    EXPECT_EQ(journal.back(), "report chest2");
    EXPECT_EQ(service->pendingRequests(), 0u);
}

TEST_F(ServiceTest, ComponentsGetTheirAnswerInTheNextFrame) {
    signIn();
    Asker* asker = world->createEntity("asker")->addComponent<Asker>();
    // Leaves room for the first update to ask and a following frame to answer.
    frame(3);
    ASSERT_GE(asker->askedIn, 0);
    EXPECT_EQ(asker->answeredIn, asker->askedIn + 1);
}

TEST_F(ServiceTest, DebugLogShowsEachAnswer) {
    // The fixture activates the service with false; these lines are expected with true.
    service->activate(true);
    signIn();
    service->reportProgress("chest1", 100);
    service->incrementAchievement("plat", 20);
    frame();
    EXPECT_TRUE(platform::logContains("Games service: sign-in -> Success"));
    EXPECT_TRUE(platform::logContains("Games service: report chest1 100% -> True"));
    // The log shows the 20 steps asked for, although the achievement has a total of 15.
    EXPECT_TRUE(platform::logContains("Games service: increment plat by 20 -> True"));
}

}  // namespace
