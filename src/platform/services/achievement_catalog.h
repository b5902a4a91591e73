#pragma once
// The achievements the games service knows: each one's setting name (how the game refers to
// it), its service identifier, the English title and description shown in the toast, and for
// incremental achievements the number of steps that completes them.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Content;

struct AchievementDefinition {
    std::string setting;  // "achPlatinum"
    std::string id;       // the service identifier
    std::string title;
    std::string description;
    int totalSteps = 0;  // 0: unlocked by reporting 100 percent

    bool incremental() const { return totalSteps > 0; }
};

class AchievementCatalog {
  public:
    // The content file the catalog comes from.
    static constexpr const char* kFile = "achievements.json";

    AchievementCatalog() = default;
    // Checks the whole document; any problem is a ContentError naming `file`, the entry and
    // the field.
    static AchievementCatalog fromJson(const nlohmann::json& document, const std::string& file);
    // content/achievements.json.
    static AchievementCatalog load(Content& content);

    const std::vector<AchievementDefinition>& all() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    const AchievementDefinition* findById(std::string_view id) const;
    const AchievementDefinition* findBySetting(std::string_view setting) const;
    // The file's "signInFails": sign-in is refused so the failure path can be played.
    bool signInFails() const { return signInFails_; }

  private:
    std::vector<AchievementDefinition> entries_;
    bool signInFails_ = false;
};

}  // namespace platform
