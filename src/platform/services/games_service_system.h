#pragma once
// Puts the games service on the world's main loop: its answers are delivered at the start of
// each frame, and what they complete is announced by the toast. Installed in every world the
// game makes; components reach the service with platform::gamesService(world()).
#include <functional>
#include <string>

#include "platform/core/world_system.h"
#include "platform/services/achievement_toast.h"
#include "platform/services/games_service.h"

namespace platform {

class World;
struct RunSettings;

class GamesServiceSystem : public WorldSystem {
  public:
    explicit GamesServiceSystem(GamesServiceConfig config) : service_(std::move(config)) {}

    GamesService& service() { return service_; }
    AchievementToast& toast() { return toast_; }
    void beginFrame(World& world) override;

    // The player's language for the toast: given a text key and the English text, the text
    // to show. An achievement's are "achievement.<setting>.title" and ".description".
    // Without a lookup the catalog's English shows.
    using TextLookup = std::function<std::string(const std::string& key, const std::string&)>;
    void setTextLookup(TextLookup lookup) { lookup_ = std::move(lookup); }
    std::string text(const std::string& key, const std::string& english) const {
        return lookup_ ? lookup_(key, english) : english;
    }

  private:
    TextLookup lookup_;
    GamesService service_;
    AchievementToast toast_;
};

// The world's service, or nullptr when the world has no GamesServiceSystem.
GamesService* gamesService(World& world);

// The configuration for this run: the catalog from the content's achievements.json (a
// ContentError when it is damaged; a logged problem at activation when it is missing), the
// data folder and the sign-in failure from the command line or the catalog.
GamesServiceConfig gamesServiceConfig(World& world, const RunSettings& settings);

}  // namespace platform
