#include "platform/input/window_visibility.h"

#include <SDL2/SDL_video.h>

namespace platform {

void WindowVisibility::onWindowEvent(Uint8 event) {
    switch (event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = false;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Only a window on screen is drawn on or typed into; should a window manager skip
            // the restore event, these still bring the game back.
            minimised_ = hidden_ = false;
            break;
        default:
            break;
    }
}

}  // namespace platform
