#pragma once
// A level pauses when the game's window loses the focus: the in-game menu opens as if the
// player had pressed Start (only where it could be opened by hand: not on the result screen,
// in a boss sequence or in the level's first moments).
#include "platform/core/world_system.h"

namespace quimby {

class FocusPause : public platform::WorldSystem {
  public:
    void afterUpdate(platform::World& world) override;
};

}  // namespace quimby
