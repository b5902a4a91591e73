#pragma once
// What a level button of the main menu shows of the level's progress: its watermelon and
// medal, the badge of its best time tier and its record time. Set once, at start.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

class collectiblesStuff : public platform::Component {
  public:
    // The badges in `timers`, one per tier above "nada".
    static constexpr int kBadgeBronce = 0;
    static constexpr int kBadgePlata = 1;
    static constexpr int kBadgeOro = 2;
    static constexpr int kBadgePlatino = 3;
    static constexpr int kBadgeMax = 4;
    // The record text while the level has a time.
    static constexpr const char* kRecordColor = "#FF8D8D";

    // Content.
    std::int32_t numCollectibles = 0;  // the level shown
    platform::Ref<platform::Image> watermelon;
    platform::Ref<platform::Image> medal;
    std::vector<platform::Ref<platform::Entity>> timers;  // bronze, silver, gold, platinum, max
    float tiempoRecord = 0;  // shown while the level has no time of its own
    platform::Ref<platform::Text> tiempoRecordTMP;

    // State.
    platform::Ref<gameMANAGEMENT> gameManagement;

    void start() override;
    void actualizarColeccion();

  private:
    void showBadge(int badge);
};

}  // namespace quimby
