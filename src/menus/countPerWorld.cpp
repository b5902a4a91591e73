/*
 * Adds one world's progress to its counts when the scene starts and writes the totals to the
 * labels. The level flags and gem tiers come from the game manager through the progress helpers;
 * nothing is written back to it. Without a game manager the labels keep the text they had.
 */
#include "menus/countPerWorld.h"

#include <string>

#include "core/gameMANAGEMENT.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "progression/progressSlots.h"

namespace quimby {

QUIMBY_COMPONENT(countPerWorld, t) {
    QUIMBY_FIELDS(t, numMenor, sandias, medallas, timer, totem, sandiasNum, medallasNum, timerNum,
                  gameManagement);
}

void countPerWorld::start() {
    gameManagement = world().findFirst<gameMANAGEMENT>();
    if (!gameManagement) gameManagement = gameMANAGEMENT::Instancia;
    const gameMANAGEMENT* gm = gameManagement.get();
    if (!gm) return;
    // With numMenor 5 and five levels a world, this visits levels 5 to 9. Each hit adds to the
    // number the content gave, so a count does not have to begin at zero.
    for (int level = numMenor; level < numMenor + progress::kLevelsPerWorld; ++level) {
        if (progress::held(gm->watermelon, level)) ++sandiasNum;
        if (progress::held(gm->medals, level)) ++medallasNum;
        const std::string& tier = progress::tierOf(*gm, level);
        if (tier == "platino" || tier == "max") ++timerNum;
    }
    if (sandias) sandias->text = std::to_string(sandiasNum);
    if (medallas) medallas->text = std::to_string(medallasNum);
    if (timer) timer->text = std::to_string(timerNum);
    // Only a world's exact first level gives a totem index: 10 / 5 asks for totem 2, while 11
    // leaves the label alone.
    if (numMenor % progress::kLevelsPerWorld == 0 && numMenor >= 0 &&
        numMenor < progress::kLevels && totem)
        totem->text = progress::held(gm->totems, numMenor / progress::kLevelsPerWorld) ? "1" : "0";
}

}  // namespace quimby
