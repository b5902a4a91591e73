#pragma once
// SDL's names for keys and game-controller controls. Bindings and scripted events both go
// through these, so a name means the same control wherever it is written.
#include <string>
#include <string_view>

namespace platform {

// An SDL scancode name ("Space", "Left", "A", "Left Shift"), case-insensitive. Keys are
// physical positions as on a US keyboard, so WASD stays WASD on other layouts.
// Returns -1 for an unknown name.
int keyCodeFromName(std::string_view name);
// An SDL game-controller button name ("a", "b", "start", "dpleft"...), or -1.
int padButtonFromName(std::string_view name);
// An SDL game-controller axis name ("leftx", "lefty", "lefttrigger"...), or -1.
int padAxisFromName(std::string_view name);

std::string keyName(int code);
std::string padButtonName(int button);
std::string padAxisName(int axis);

// The y axes of SDL's sticks grow downwards; bindings turn them so that up is positive.
bool padAxisGrowsDownwards(int axis);
// Triggers rest at 0 and go to 1; the stick axes span -1..1.
bool padAxisIsTrigger(int axis);

}  // namespace platform
