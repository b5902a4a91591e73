#pragma once
// What the slots of the game manager's progress arrays stand for, and the reads and writes of
// one slot. Ordinary levels are numbered 0 to 24, five a world: world w (1 to 5) holds levels
// 5(w-1) to 5(w-1)+4, and the main menu shows it on page w+1. Totem k (0 to 4) is the totem of
// world k+1.
//
//   watermelon[level]  the level's goal was reached at least once
//   medals[level]      its medal was carried to the goal at least once
//   gems[level]        the best time tier: "nada", "bronce", "plata", "oro", "platino", "max"
//   gemsTime[level]    the best time in seconds, 999 when none was recorded
//   totems[totem]      the totem was picked up
//   cosasRaras[n]      rare thing n (0 to 2) was found
#include <optional>
#include <string>
#include <vector>

namespace quimby {

class gameMANAGEMENT;

namespace progress {

inline constexpr int kLevels = 25;
inline constexpr int kLevelsPerWorld = 5;
inline constexpr int kTotems = 5;
inline constexpr int kRareThings = 3;
inline constexpr float kNoTime = 999;  // gemsTime of a level that has no time yet

// The ordinary level whose all-collected star needs totem k.
inline constexpr int kTotemLevel[kTotems] = {0, 6, 13, 17, 21};

// The main menu's page of the world a level belongs to (2 to 6); none outside 0..24.
std::optional<int> worldPageOfLevel(int level);
// The page of totem k's world (2 to 6); none outside 0..4.
std::optional<int> worldPageOfTotem(int totem);

// Reads of one slot. A slot the array does not have reads as never won.
bool held(const std::vector<bool>& slots, int index);
const std::string& tierOf(const gameMANAGEMENT& manager, int level);
float bestTimeOf(const gameMANAGEMENT& manager, int level);

// Marks a slot won. A slot the array does not have is left alone and logged in the name of
// `owner` ("Watermelon on 'Goal'"); the result says whether it was written.
bool markHeld(std::vector<bool>& slots, int index, const char* array, const std::string& owner);

}  // namespace progress
}  // namespace quimby
