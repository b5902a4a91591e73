/*
 * Wraps SDL's name lookups in both directions, turning SDL's unknown or invalid results into -1
 * for codes and "?" for names. Nothing is cached here; each call asks SDL again.
 */
#include "platform/input/device_names.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keyboard.h>

namespace platform {

int keyCodeFromName(std::string_view name) {
    if (name.empty()) return -1;
    // The copy supplies the terminating null that SDL's C string needs and a string_view may lack.
    SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
    return code == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(code);
}

int padButtonFromName(std::string_view name) {
    if (name.empty()) return -1;
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
}

int padAxisFromName(std::string_view name) {
    if (name.empty()) return -1;
    SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(std::string(name).c_str());
    return a == SDL_CONTROLLER_AXIS_INVALID ? -1 : static_cast<int>(a);
}

std::string keyName(int code) {
    // Code 0 is SDL_SCANCODE_UNKNOWN, so it gets "?" too; a scancode in range that SDL has no name
    // for gives an empty string.
    if (code <= 0 || code >= SDL_NUM_SCANCODES) return "?";
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
}

std::string padButtonName(int button) {
    const char* n =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    // SDL returns null for an invalid button, and a std::string must not be built from null.
    return n ? n : "?";
}

std::string padAxisName(int axis) {
    const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
    return n ? n : "?";
}

bool padAxisGrowsDownwards(int axis) {
    return axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
}

bool padAxisIsTrigger(int axis) {
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

}  // namespace platform
