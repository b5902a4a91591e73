#pragma once
// Whether the game's window can be seen, followed from SDL's window events. A minimised or
// hidden window shows nothing, so the runner draws nothing and waits for events then.
#include <SDL2/SDL_stdinc.h>

namespace platform {

class WindowVisibility {
  public:
    // One SDL_WINDOWEVENT_* code of the window.
    void onWindowEvent(Uint8 event);
    // Minimised or hidden: no frame need run.
    bool idle() const { return minimised_ || hidden_; }

  private:
    bool minimised_ = false;
    bool hidden_ = false;
};

}  // namespace platform
