/*
 * Links the manager's counts to the skin table: countOf reads a count, skinAtCount finds the skin
 * won at exactly that number.
 */
#include "progression/skinTable.h"

#include "core/gameMANAGEMENT.h"

namespace quimby::skins {

std::optional<int> skinAtCount(Kind kind, int count) {
    // A rare row's count is an index, not an amount: without this exit, holding one rare thing
    // would match skin 18 whichever thing it was.
    if (kind == Kind::RareThing) return std::nullopt;
    for (int i = 0; i < kSkins; ++i)
        if (kTable[i].kind == kind && kTable[i].count == count) return i;
    return std::nullopt;
}

int countOf(const gameMANAGEMENT& manager, Kind kind) {
    switch (kind) {
        case Kind::Watermelons:
            return manager.currentWatermelons;
        case Kind::Medals:
            return manager.currentMedals;
        case Kind::Gems:
            return manager.currentGems;
        case Kind::Totems:
            return manager.currentTotems;
        case Kind::RareThing: {
            int held = 0;
            for (bool thing : manager.cosasRaras) held += thing ? 1 : 0;
            return held;
        }
    }
    return 0;
}

}  // namespace quimby::skins
