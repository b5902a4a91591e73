#pragma once
// The statistics page: the totals of watermelons, medals, gems and totems, the lifetime jumps
// and deaths, and the completion percentage with the trophy it has reached. Written each frame.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Entity;
class Text;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

class statsManager : public platform::Component {
  public:
    static constexpr int kItems = 80;           // 25 + 25 + 25 + 5
    static constexpr int kLifetimeCap = 99999;  // jumps and deaths show at most this
    static constexpr int kTrophies = 5;

    // Content.
    platform::Ref<platform::Text> watermelon;
    platform::Ref<platform::Text> medal;
    platform::Ref<platform::Text> crono;
    platform::Ref<platform::Text> totems;
    platform::Ref<platform::Text> totalJumps;
    platform::Ref<platform::Text> totalDeaths;
    platform::Ref<platform::Text> porcentaje;
    std::vector<platform::Ref<platform::Entity>> trofeos;  // smallest to full completion

    // State.
    platform::Ref<gameMANAGEMENT> gameManagement;

    void start() override;
    void update() override;

    // The completion percentage of a manager's counts, truncated.
    static int percentOf(const gameMANAGEMENT& gm);
    // The trophy a percentage has reached, 0 to 4 (-1 past 100).
    static int trophyOf(int percent);
    // A lifetime count as the page shows it: capped, with the device's thousands separator.
    static std::string lifetime(int count);
};

}  // namespace quimby
