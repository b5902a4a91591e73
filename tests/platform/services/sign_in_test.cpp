/*
 * Checks what a sign-in request to the games service answers and what the other calls do without a
 * successful one. The answer reaches a callback once the world has been stepped, so the tests
 * store it, run a frame and then look. The outcome depends on activation coming first and on
 * whether sign-in was set to fail. Two tests build the world by hand, because the fixture's
 * restart() hands over a service that is already activated.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/run_settings.h"
#include "platform/services/games_service_system.h"
#include "service_fixture.h"

namespace {

using platform::SignInStatus;
using servicestest::ServiceTest;

TEST(SignInStatusTest, NamesReadAsTheServiceNamesThem) {
    EXPECT_EQ(platform::signInStatusName(SignInStatus::Success), "Success");
    EXPECT_EQ(platform::signInStatusName(SignInStatus::Canceled), "Canceled");
    EXPECT_EQ(platform::signInStatusName(SignInStatus::NotAuthenticated), "NotAuthenticated");
    EXPECT_EQ(platform::signInStatusName(SignInStatus::DeveloperError), "DeveloperError");
}

// The catalog's setting and the command-line flag each make sign-in fail; the installed
// system reads both.
TEST(SignInTest, FailsByTheSettingOrTheFlag) {
    struct Case {
        bool setting;
        bool flag;
        SignInStatus expected;
    };
    // One source asking for failure is enough, and neither can switch off the other: setting true
    // with flag false still gives Canceled.
    const Case cases[] = {{false, false, SignInStatus::Success},
                          {true, false, SignInStatus::Canceled},
                          {false, true, SignInStatus::Canceled},
                          {true, true, SignInStatus::Canceled}};
    platform::setLogEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.setting << " flag " << c.flag);
        servicestest::TempFolder folder;
        // The raw text is joined around the setting. The single achievement maps the setting name
        // a to the id x, which the last check of the loop looks up whether or not the sign-in
        // worked.
        folder.write(
            "content/achievements.json",
            std::string(R"({"signInFails": )") + (c.setting ? "true" : "false") +
                R"(, "achievements": [{"setting": "a", "id": "x", "title": "T", "description": "D"}]})");
        platform::World world(std::make_shared<platform::Content>(folder.path() / "content"));
        platform::RunSettings settings;
        settings.headless = true;  // every module installs its headless form
        settings.dataDir = (folder.path() / "data").string();
        settings.signInFails = c.flag;
        platform::installSystems(world, settings);
        platform::GamesService* service = platform::gamesService(world);
        ASSERT_NE(service, nullptr);
        // Must come before the request, which is otherwise answered with DeveloperError.
        service->activate(false);
        std::optional<SignInStatus> status;
        service->authenticate([&](SignInStatus s) { status = s; });
        // The optional stays empty until the callback runs, so a missing answer is told apart from
        // a refusal.
        world.step(1.0 / 60.0);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, c.expected);
        EXPECT_EQ(service->isAuthenticated(), c.expected == SignInStatus::Success);
        EXPECT_EQ(service->achievementId("a"), "x");
    }
    platform::setLogEcho(true);
}

TEST_F(ServiceTest, SignInBeforeActivationIsADeveloperError) {
    world = std::make_unique<platform::World>();
    service = &world
                   ->addSystem<platform::GamesServiceSystem>(platform::GamesServiceConfig{
                       servicestest::smallCatalog(), "", data.path(), false})
                   .service();
    std::optional<SignInStatus> status;
    service->authenticate([&](SignInStatus s) { status = s; });
    frame();
    EXPECT_EQ(status, SignInStatus::DeveloperError);
    EXPECT_FALSE(service->isAuthenticated());
    EXPECT_TRUE(platform::logContains("sign-in asked for before activation"));
}

TEST_F(ServiceTest, ContentWithoutCatalogIsLoggedAtActivation) {
    world = std::make_unique<platform::World>();
    platform::RunSettings settings;
    settings.dataDir = data.path().string();
    service = &world
                   ->addSystem<platform::GamesServiceSystem>(
                       platform::gamesServiceConfig(*world, settings))
                   .service();
    EXPECT_FALSE(platform::logContains("no achievement is known"));
    service->activate(false);
    EXPECT_TRUE(platform::logContains("Games service: the content has no achievements.json"));
}

// Calls made while not signed in fail, including those made in the frame of the sign-in
// request and those made after a refused sign-in.
TEST_F(ServiceTest, CallsBeforeSignInFail) {
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "after a refused sign-in" : "before the sign-in answer");
        restart(refused);
        if (refused) {
            // The frame delivers the refusal, so the calls further down follow an answered request
            // and not just a pending one.
            service->authenticate({});
            frame();
        }
        std::vector<std::string> answers;
        auto done = [&](const char* what) {
            // The inner lambda runs during frame(), after done has returned, so it copies what but
            // can refer to answers, which is still in scope.
            return [&answers, what](bool ok) {
                answers.push_back(std::string(what) + (ok ? " ok" : " failed"));
            };
        };
        // In the first round this request will succeed, yet the three calls after it fail because
        // its answer is still outstanding. In the second the world was built to refuse, so it is
        // refused again.
        service->authenticate({});
        service->reportProgress("chest1", 100, done("report"));
        service->incrementAchievement("plat", 1, done("increment"));
        service->loadAchievements([&](auto list) { answers.push_back(list ? "list" : "no list"); });
        frame();
        EXPECT_EQ(answers,
                  (std::vector<std::string>{"report failed", "increment failed", "no list"}));
        EXPECT_EQ(service->isAuthenticated(), !refused);
        EXPECT_TRUE(toasts().empty());
    }
    // Nothing was recorded: a successful sign-in afterwards sees no progress.
    restart();
    // restart() keeps the data folder, so progress saved by the failed calls would turn up in this
    // list.
    signIn();
    auto list = load();
    ASSERT_TRUE(list);
    EXPECT_FALSE(entry(*list, "chest1").completed);
    EXPECT_EQ(entry(*list, "plat").currentSteps, 0);
}

}  // namespace
