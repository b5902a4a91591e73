#pragma once
// F11 and Alt+Enter switch full screen on and off in every scene. The game manager's
// `fullscreen` follows (the next save keeps it), and so does an open options panel. Alt+Enter
// is not also a press of Return (a menu's Submit).
#include "platform/core/world_system.h"

namespace quimby {

class DisplayHotkeys : public platform::WorldSystem {
  public:
    // After the input system has read the frame's keys.
    void beginFrame(platform::World& world) override;
    // Switches full screen, at the resolution asked for now.
    static void toggleFullscreen(platform::World& world);
};

}  // namespace quimby
