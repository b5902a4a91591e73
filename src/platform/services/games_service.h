#pragma once
// The games-service client, served locally: sign-in, achievement progress, the player's
// achievement list and incremental steps, kept in the per-user data folder.
//
// Like a remote service it answers later: every request is queued and its callback runs on
// the main loop at the start of the next frame (GamesServiceSystem::beginFrame calls
// deliver()), never inside the call. Requests are answered in the order they were made; a
// request made inside a callback is answered in the frame after. Nothing else is serialised:
// several loads asked for in one frame all see the same progress, as the game expects.
//
// Calls made while not signed in (including in the frame of the sign-in request, before its
// result has arrived) fail: false or no list. Callbacks are kept until they run, so a caller
// that may be destroyed first should capture a Ref or its lifeToken() and check it.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/achievement_catalog.h"
#include "platform/services/achievement_state.h"
#include "platform/services/sign_in_status.h"

namespace platform {

// One achievement as the service reports it to the player's game.
struct AchievementInfo {
    std::string id;
    std::string title;
    std::string description;
    double percentCompleted = 0;  // 0 to 100; steps / total * 100 for incremental ones
    bool completed = false;
    bool incremental = false;
    int currentSteps = 0;  // incremental only
    int totalSteps = 0;    // incremental only
};

struct GamesServiceConfig {
    AchievementCatalog catalog;
    // Logged at activation when set (the content had no catalog).
    std::string catalogProblem;
    // Where the state file lives; empty: userDataFolder() at activation.
    std::filesystem::path dataFolder;
    // Sign-in is answered with Canceled (the --sign-in-fails flag or the catalog's setting).
    bool signInFails = false;
};

class GamesService {
  public:
    using SignInHandler = std::function<void(SignInStatus)>;
    using DoneHandler = std::function<void(bool)>;
    using AchievementsHandler = std::function<void(std::optional<std::vector<AchievementInfo>>)>;

    explicit GamesService(GamesServiceConfig config);
    GamesService(const GamesService&) = delete;
    GamesService& operator=(const GamesService&) = delete;

    // Reads the saved progress. With debugLog every answer is logged ("Games service: ...").
    // Calling it again only changes the debug log.
    void activate(bool debugLog = false);
    bool activated() const { return activated_; }

    // Answers Success, or Canceled when sign-in is made to fail, or DeveloperError before
    // activate(). isAuthenticated() turns true when the Success answer is delivered.
    void authenticate(SignInHandler handler);
    bool isAuthenticated() const { return authenticated_; }

    // Progress in percent; the service keeps the highest, 100 (or more) completes. For an
    // incremental achievement the percent sets the steps to at least the nearest step count.
    // Unknown identifiers and percents that are negative or not a number fail (and log).
    void reportProgress(const std::string& id, double percent, DoneHandler done = {});
    // Adds steps to an incremental achievement, capped at its total. Fails for unknown or
    // non-incremental achievements and for steps below 1 (and logs).
    void incrementAchievement(const std::string& id, int steps, DoneHandler done = {});
    // Every achievement of the catalog in catalog order, or nullopt when not signed in.
    void loadAchievements(AchievementsHandler handler);

    const AchievementCatalog& catalog() const { return config_.catalog; }
    // The service identifier of the achievement named `setting` ("achPlatinum"); an empty
    // string (and a log line) when the catalog has no such setting.
    const std::string& achievementId(std::string_view setting) const;

    // Achievements completed since the last call, oldest first. GamesServiceSystem takes them
    // every frame for the toast.
    std::vector<AchievementDefinition> takeNewlyCompleted();

    // Answers every request made before the previous call of deliver().
    void deliver();
    std::size_t pendingRequests() const { return queue_.size(); }

  private:
    struct Request {
        std::uint64_t batch;
        std::function<void()> answer;
    };

    void enqueue(std::function<void()> answer);
    void debug(const std::string& line) const;
    const AchievementDefinition* known(const std::string& id, const char* request) const;
    bool applyProgress(const AchievementDefinition& def, double percent);
    bool applyIncrement(const AchievementDefinition& def, int steps);
    void updated(const AchievementDefinition& def, const AchievementProgress& before);
    std::vector<AchievementInfo> listAchievements() const;

    GamesServiceConfig config_;
    AchievementStateFile stateFile_{{}};
    AchievementState state_;
    std::deque<Request> queue_;
    std::uint64_t batch_ = 0;
    std::vector<AchievementDefinition> newlyCompleted_;
    bool activated_ = false;
    bool debugLog_ = false;
    bool authenticated_ = false;
};

}  // namespace platform
