/*
 * Fills in a level button from the game manager's progress. start() hides the watermelon and medal
 * and then calls actualizarColeccion, which lights what is held, writes the record time and picks
 * one tier badge through showBadge. Without a manager the text and badges stay as the content made
 * them.
 */
#include "progression/collectiblesStuff.h"

#include <string>

#include "core/gameMANAGEMENT.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/text/html_color.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/progressSlots.h"
#include "progression/timeTiers.h"

namespace quimby {

QUIMBY_COMPONENT(collectiblesStuff, t) {
    QUIMBY_FIELDS(t, numCollectibles, watermelon, medal, timers, tiempoRecord, tiempoRecordTMP,
                  gameManagement);
    QUIMBY_OPS(t, actualizarColeccion);
}

void collectiblesStuff::start() {
    if (watermelon) watermelon->setEnabled(false);
    if (medal) medal->setEnabled(false);
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    actualizarColeccion();
}

void collectiblesStuff::actualizarColeccion() {
    if (!gameManagement) return;
    const gameMANAGEMENT& gm = *gameManagement;
    const int level = numCollectibles;

    if (watermelon && progress::held(gm.watermelon, level)) watermelon->setEnabled(true);
    if (medal && progress::held(gm.medals, level)) medal->setEnabled(true);

    const float best = progress::bestTimeOf(gm, level);
    // A level with no recorded time keeps the tiempoRecord set in the content, and that value is
    // what gets shown.
    if (best != progress::kNoTime) tiempoRecord = best;

    if (tiempoRecordTMP) {
        // Opaque black is the colour for a time of 0; any other time asks for kRecordColor
        // instead.
        platform::Color color{0, 0, 0, 1};
        if (tiempoRecord != 0) platform::parseHtmlColor(kRecordColor, color);
        tiempoRecordTMP->color = color;
        tiempoRecordTMP->text = tiers::timeText(tiempoRecord);
    }

    // A tier text that matches none of these names leaves the badges untouched, whereas kNada
    // switches them all off.
    const std::string& tier = progress::tierOf(gm, level);
    if (tier == tiers::kNada)
        showBadge(-1);
    else if (tier == tiers::kBronce)
        showBadge(kBadgeBronce);
    else if (tier == tiers::kPlata)
        showBadge(kBadgePlata);
    else if (tier == tiers::kOro)
        showBadge(kBadgeOro);
    else if (tier == tiers::kPlatino)
        showBadge(kBadgePlatino);
    else if (tier == tiers::kMax)
        showBadge(kBadgeMax);
}

// Every badge off, then the one given on (none for -1).
void collectiblesStuff::showBadge(int badge) {
    for (const auto& timer : timers)
        if (timer) timer->setActive(false);
    // The sign is tested before the cast to an unsigned index. With only three badges in timers,
    // kBadgePlatino (3) fails the size test and no badge shows.
    if (badge >= 0 && static_cast<std::size_t>(badge) < timers.size() &&
        timers[static_cast<std::size_t>(badge)])
        timers[static_cast<std::size_t>(badge)]->setActive(true);
}

}  // namespace quimby
