#pragma once
// The twenty skins: the title the result screen writes, what wins each one and, for the
// wardrobe, the character number it is worn under (the skin's index plus one; 0 is the hero's
// own look). The result screen announces skin i with picture i of its `tiposSkin`.
#include <optional>

namespace quimby {

class gameMANAGEMENT;

namespace skins {

// What a skin is won by: a count of watermelons, medals, gems or totems, or a rare thing.
enum class Kind { Watermelons = 0, Medals = 1, Gems = 2, Totems = 3, RareThing = 4 };

struct Skin {
    const char* title;  // as announced, "\n" where the title breaks
    Kind kind;
    int count;  // the count that wins it; for a rare thing, its index 0 to 2
};

inline constexpr int kSkins = 20;
inline constexpr int kFirstRareSkin = 17;  // rare things 0 to 2 win skins 17 to 19

inline constexpr Skin kTable[kSkins] = {
    {"Nature \n Quimby", Kind::Watermelons, 5},
    {"Miner \n Quimby", Kind::Watermelons, 10},
    {"Dream \n Quimby", Kind::Watermelons, 15},
    {"Metal \n Quimby", Kind::Watermelons, 20},
    {"Spella", Kind::Watermelons, 25},
    {"Adventure \n Quimby", Kind::Medals, 2},
    {"Karate \n Quimby", Kind::Medals, 6},
    {"Pirate \n Quimby", Kind::Medals, 11},
    {"Moto \n Quimby", Kind::Medals, 19},
    {"Medal \n Knight", Kind::Medals, 25},
    {"Agent \n Quimby", Kind::Gems, 3},
    {"Magic \n Quimby", Kind::Gems, 8},
    {"Dark \n Quimby", Kind::Gems, 15},
    {"Mini \n Quimby", Kind::Gems, 20},
    {"Platinum \n Driver", Kind::Gems, 25},
    {"Sculpture \n Quimby", Kind::Totems, 1},
    {"DREAD", Kind::Totems, 5},
    {"Quimby \n The Clown", Kind::RareThing, 0},
    {"Mole \n Quimby", Kind::RareThing, 1},
    {"Mr \n Quimby", Kind::RareThing, 2},
};

// The skin a count of this kind reaches exactly (none between steps, none for rare things).
std::optional<int> skinAtCount(Kind kind, int count);
// The manager's count of a kind (rare things: how many are held).
int countOf(const gameMANAGEMENT& manager, Kind kind);

}  // namespace skins
}  // namespace quimby
