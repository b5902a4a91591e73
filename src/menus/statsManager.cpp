/*
 * Shows the game manager's counters as text: items found against their totals, jumps and deaths,
 * the completion percentage and the trophy that goes with it. start finds the manager, and update
 * reads it anew each time, so the page follows the counters without being told of a change.
 */
#include "menus/statsManager.h"

#include <algorithm>

#include "core/gameMANAGEMENT.h"
#include "platform/core/entity.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/text/format.h"
#include "platform/ui/text.h"

namespace quimby {

QUIMBY_COMPONENT(statsManager, t) {
    QUIMBY_FIELDS(t, watermelon, medal, crono, totems, totalJumps, totalDeaths, porcentaje, trofeos,
                  gameManagement);
}

// Multiplies before dividing, as the other order would give 0 until kItems were found. The
// division drops the fraction, so 99.9 counts as 99.
int statsManager::percentOf(const gameMANAGEMENT& gm) {
    const int items = gm.currentWatermelons + gm.currentMedals + gm.currentGems + gm.currentTotems;
    return items * 100 / kItems;
}

// The result is an index into trofeos: 9 gives 0, 10 gives 1, 99 gives 3 and 100 gives 4. No index
// equals -1, so update then hides all the trophies.
int statsManager::trophyOf(int percent) {
    if (percent < 10) return 0;
    if (percent < 45) return 1;
    if (percent < 75) return 2;
    if (percent < 100) return 3;
    if (percent == 100) return 4;
    return -1;  // beyond every trophy: more items than the game has
}

// The cap limits the number shown; the manager's own count is untouched.
std::string statsManager::lifetime(int count) {
    return platform::formatN0(std::min(count, kLifetimeCap), platform::deviceLanguage());
}

void statsManager::start() {
    gameManagement = world().findFirst<gameMANAGEMENT>();
    if (!gameManagement) gameManagement = gameMANAGEMENT::Instancia;
}

void statsManager::update() {
    const gameMANAGEMENT* gm = gameManagement.get();
    if (!gm) return;
    auto write = [](platform::Text* text, const std::string& value) {
        // Called for each text on every update, so an equal value is not assigned again; a text
        // that is not set is skipped.
        if (text && text->text != value) text->text = value;
    };
    write(watermelon.get(), std::to_string(gm->currentWatermelons) + "/25");
    write(medal.get(), std::to_string(gm->currentMedals) + "/25");
    write(crono.get(), std::to_string(gm->currentGems) + "/25");
    write(totems.get(), std::to_string(gm->currentTotems) + "/5");
    write(totalJumps.get(), lifetime(gm->saltosTotales));
    write(totalDeaths.get(), lifetime(gm->muertesTotales));
    const int percent = percentOf(*gm);
    write(porcentaje.get(), std::to_string(percent) + "%");
    const int shown = trophyOf(percent);
    for (std::size_t i = 0; i < trofeos.size(); ++i)
        if (trofeos[i]) trofeos[i]->setActive(static_cast<int>(i) == shown);
}

}  // namespace quimby
