/*
 * Answers sign-in, progress and list requests from local state, with a delay like that of a remote
 * service. A request is checked and the sign-in state noted when it is made, then a closure is
 * queued; progress changes later, when deliver() runs that closure. applyProgress() and
 * applyIncrement() edit state_ and pass the earlier value to updated(), which saves the map and
 * collects new completions for takeNewlyCompleted(). activate() must come before authenticate(),
 * and the sign-in answer must be delivered before other requests can succeed.
 */
#include "platform/services/games_service.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/storage_error.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

const char* flag(bool ok) {
    return ok ? "True" : "False";
}

std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Incremental achievements are judged by whole steps, so rounding in the derived percent cannot
// affect completion.
bool complete(const AchievementDefinition& def, const AchievementProgress& p) {
    return def.incremental() ? p.steps >= def.totalSteps : p.percent >= 100;
}

// Only for incremental definitions, as a total of 0 would divide by zero. The cast comes first to
// avoid integer division: 3 of 8 steps gives 37.5, not 0.
double stepsPercent(const AchievementDefinition& def, int steps) {
    return static_cast<double>(steps) / def.totalSteps * 100.0;
}

// The folder for the state file, or an empty path (memory only) when none can be had.
fs::path stateFolder(const fs::path& chosen) {
    try {
        if (chosen.empty()) return userDataFolder();
        std::error_code ec;
        fs::create_directories(chosen, ec);
        if (ec || !fs::is_directory(chosen, ec))
            throw StorageError("cannot create the data folder " + chosen.string());
        return chosen;
    } catch (const StorageError& e) {
        logLine(std::string("Games service: progress kept in memory only: ") + e.what());
        return {};
    }
}

}  // namespace

GamesService::GamesService(GamesServiceConfig config) : config_(std::move(config)) {}

void GamesService::activate(bool debugLog) {
    debugLog_ = debugLog;
    // A second load would replace state_ and lose progress that is held only in memory.
    if (activated_) return;
    activated_ = true;
    if (!config_.catalogProblem.empty()) logLine("Games service: " + config_.catalogProblem);
    fs::path folder = stateFolder(config_.dataFolder);
    stateFile_ = AchievementStateFile(folder.empty() ? fs::path{}
                                                     : folder / AchievementStateFile::kFileName);
    state_ = stateFile_.load();
    // Steps are the record for incremental achievements; a total lowered in the content caps them.
    for (const auto& def : config_.catalog.all()) {
        auto it = state_.find(def.id);
        if (it == state_.end() || !def.incremental()) continue;
        if (it->second.steps > def.totalSteps) {
            logLine("Games service: " + def.setting + " had " + std::to_string(it->second.steps) +
                    " steps, more than its " + std::to_string(def.totalSteps) + "; capped");
            it->second.steps = def.totalSteps;
        }
        // The saved percent may belong to an older total: 5 steps saved as 50 percent of 10 become
        // 25 percent once the total is 20. The corrected values reach the file with the next
        // change that updated() saves.
        it->second.percent = stepsPercent(def, it->second.steps);
    }
    debug("activated, state file " +
          (stateFile_.file().empty() ? std::string("(none)") : stateFile_.file().string()));
}

void GamesService::authenticate(SignInHandler handler) {
    // The status is fixed at the time of the call, so activating before the answer arrives does
    // not turn DeveloperError into Success.
    SignInStatus status = !activated_           ? SignInStatus::DeveloperError
                          : config_.signInFails ? SignInStatus::Canceled
                                                : SignInStatus::Success;
    if (!activated_) logLine("Games service: sign-in asked for before activation");
    enqueue([this, status, handler = std::move(handler)] {
        // Set before the handler runs, so requests made inside the handler already count as signed
        // in.
        authenticated_ = status == SignInStatus::Success;
        debug("sign-in -> " + std::string(signInStatusName(status)));
        if (handler) handler(status);
    });
}

void GamesService::reportProgress(const std::string& id, double percent, DoneHandler done) {
    const AchievementDefinition* def = known(id, "progress report");
    // isfinite refuses infinity as well as NaN. A percent above 100 is valid and is capped in
    // applyProgress().
    bool valid = def && std::isfinite(percent) && percent >= 0;
    if (def && !valid)
        logLine("Games service: progress " + number(percent) + " for " + def->setting +
                " refused (it must be a percent from 0)");
    // Taken now and not in the closure; otherwise a sign-in answered earlier in the same deliver()
    // would let this request succeed. The captured def stays valid because the catalog is not
    // changed after construction.
    bool signedIn = authenticated_;
    enqueue([this, def, valid, signedIn, id, percent, done = std::move(done)] {
        // The order of the tests matters: valid implies that def is not null, so it is
        // dereferenced only then.
        bool ok = signedIn && valid && applyProgress(*def, percent);
        debug("report " + id + " " + number(percent) + "% -> " + flag(ok));
        if (done) done(ok);
    });
}

void GamesService::incrementAchievement(const std::string& id, int steps, DoneHandler done) {
    const AchievementDefinition* def = known(id, "increment");
    bool valid = def && def->incremental() && steps >= 1;
    if (def && !def->incremental())
        logLine("Games service: increment of " + def->setting + " refused (it is not incremental)");
    else if (def && steps < 1)
        logLine("Games service: increment of " + def->setting + " by " + std::to_string(steps) +
                " refused (steps must be 1 or more)");
    bool signedIn = authenticated_;
    enqueue([this, def, valid, signedIn, id, steps, done = std::move(done)] {
        bool ok = signedIn && valid && applyIncrement(*def, steps);
        debug("increment " + id + " by " + std::to_string(steps) + " -> " + flag(ok));
        if (done) done(ok);
    });
}

void GamesService::loadAchievements(AchievementsHandler handler) {
    bool signedIn = authenticated_;
    enqueue([this, signedIn, handler = std::move(handler)] {
        std::optional<std::vector<AchievementInfo>> list;
        // The list is built when the answer runs, so it includes progress from requests queued
        // ahead of it.
        if (signedIn) list = listAchievements();
        debug(list ? "load -> " + std::to_string(list->size()) + " achievements"
                   : std::string("load -> failed"));
        if (handler) handler(std::move(list));
    });
}

const std::string& GamesService::achievementId(std::string_view setting) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (const AchievementDefinition* def = config_.catalog.findBySetting(setting)) return def->id;
    logLine("Games service: no achievement is set up as '" + std::string(setting) + "'");
    return none;
}

std::vector<AchievementDefinition> GamesService::takeNewlyCompleted() {
    return std::exchange(newlyCompleted_, {});
}

void GamesService::deliver() {
    // Moving batch_ on first separates old requests from new ones. In the first call due is 0 and
    // batch_ becomes 1, so a request made by a callback carries 1 and stays queued. Batches never
    // decrease along the queue, so testing the front is enough.
    const std::uint64_t due = batch_++;
    // Answers may queue new requests; those carry the new batch and wait for the next call.
    while (!queue_.empty() && queue_.front().batch <= due) {
        // The request leaves the queue before its callback runs, so a callback that calls
        // deliver() itself cannot run the same answer twice.
        std::function<void()> answer = std::move(queue_.front().answer);
        queue_.pop_front();
        answer();
    }
}

void GamesService::enqueue(std::function<void()> answer) {
    queue_.push_back({batch_, std::move(answer)});
}

void GamesService::debug(const std::string& line) const {
    if (debugLog_) logLine("Games service: " + line);
}

const AchievementDefinition* GamesService::known(const std::string& id, const char* request) const {
    const AchievementDefinition* def = config_.catalog.findById(id);
    if (!def)
        logLine("Games service: " + std::string(request) + " for unknown achievement '" + id + "'");
    return def;
}

bool GamesService::applyProgress(const AchievementDefinition& def, double percent) {
    AchievementProgress& p = state_[def.id];
    // A copy, since p refers to the entry that is about to change and updated() needs the old
    // value.
    const AchievementProgress before = p;
    percent = std::min(percent, 100.0);
    if (def.incremental()) {
        // Rounds to the nearest step, halves upwards: 50 percent of 3 steps is 1.5 and gives 2.
        // The percent is then derived from the steps, here about 66.7. A lower report changes
        // nothing but still succeeds.
        int target = static_cast<int>(std::lround(percent / 100.0 * def.totalSteps));
        p.steps = std::max(p.steps, target);
        p.percent = stepsPercent(def, p.steps);
    } else {
        p.percent = std::max(p.percent, percent);
    }
    updated(def, before);
    return true;
}

bool GamesService::applyIncrement(const AchievementDefinition& def, int steps) {
    AchievementProgress& p = state_[def.id];
    const AchievementProgress before = p;
    // Compares with the room left instead of adding first, so a huge step count cannot overflow.
    // With a total of 10, 8 steps and 5 more, 8 >= 5 holds and the result is 10; with 2 more, 8 >=
    // 8 also gives 10.
    p.steps = p.steps >= def.totalSteps - steps ? def.totalSteps : p.steps + steps;
    p.percent = stepsPercent(def, p.steps);
    updated(def, before);
    return true;
}

void GamesService::updated(const AchievementDefinition& def, const AchievementProgress& before) {
    const AchievementProgress& now = state_[def.id];
    // Repeated or lower reports end here without a file write.
    if (now == before) return;
    // A failed save is logged by save() and does not fail the request; the whole map is written
    // each time, so the next successful save includes this change.
    stateFile_.save(state_);
    // Testing both sides announces an achievement only on the change that completes it, not on
    // later reports.
    if (!complete(def, before) && complete(def, now)) newlyCompleted_.push_back(def);
}

std::vector<AchievementInfo> GamesService::listAchievements() const {
    std::vector<AchievementInfo> list;
    for (const auto& def : config_.catalog.all()) {
        AchievementInfo info{def.id, def.title, def.description};
        info.incremental = def.incremental();
        info.totalSteps = def.totalSteps;
        // An achievement without saved progress keeps the zero defaults, and find() adds no entry
        // for it.
        if (auto it = state_.find(def.id); it != state_.end()) {
            info.percentCompleted = it->second.percent;
            info.currentSteps = it->second.steps;
        }
        info.completed = complete(def, {info.percentCompleted, info.currentSteps});
        list.push_back(std::move(info));
    }
    return list;
}

}  // namespace platform
