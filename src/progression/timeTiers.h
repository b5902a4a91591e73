#pragma once
// The time tiers a chronometer run is graded into, worst to best, as the game manager's `gems`
// stores them, and the way every time is written on screen. The two best tiers count as a gem.
#include <string>
#include <string_view>

namespace quimby::tiers {

inline constexpr const char* kNada = "nada";  // no tier (no time, or slower than bronze)
inline constexpr const char* kBronce = "bronce";
inline constexpr const char* kPlata = "plata";
inline constexpr const char* kOro = "oro";
inline constexpr const char* kPlatino = "platino";
inline constexpr const char* kMax = "max";

// A chronometer has one limit per tier above "nada": bronze, silver, gold, platinum, max.
inline constexpr int kLimits = 5;

bool holdsGem(std::string_view tier);

// "{0:00}:{1:00}" of the whole seconds and the hundredths, both truncated, in single
// precision like the clocks: 9.999 s is "09:99" and 75.2 s "75:19". There are no minutes.
std::string timeText(float seconds);
// The running display once a run has gone past 999 s.
inline constexpr const char* kPastLimitText = "999:999";
// The limit display once every limit has passed.
inline constexpr const char* kNoLimitText = "--:--";

}  // namespace quimby::tiers
