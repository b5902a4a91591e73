/*
 * Turns the manager's counts and gem tiers into a list of achievement setting names, then looks up
 * the id of each and reports it at 100 percent. Nothing is remembered between calls, so a name
 * that still holds goes out again.
 */
#include "progression/revisaLogros.h"

#include <algorithm>

#include "core/gameMANAGEMENT.h"
#include "platform/services/games_service.h"
#include "platform/services/games_service_system.h"
#include "progression/progressSlots.h"

namespace quimby::logros {

std::vector<std::string> cumplidos(const gameMANAGEMENT& gm) {
    std::vector<std::string> held;
    const auto isMax = [](const std::string& tier) { return tier == "max"; };
    if (gm.currentWatermelons > 4) held.emplace_back("achFiveWatermelons");
    if (gm.currentMedals == progress::kLevels) held.emplace_back("achAllMedals");
    if (gm.currentGems == progress::kLevels) held.emplace_back("achAllGems");
    if (std::any_of(gm.gems.begin(), gm.gems.end(), isMax)) held.emplace_back("achGemTierAny");
    // all_of is true on an empty range, so without the first test a manager with no gem slots
    // would hold this one.
    if (!gm.gems.empty() && std::all_of(gm.gems.begin(), gm.gems.end(), isMax))
        held.emplace_back("achGemTierAll");
    if (gm.currentTotems == progress::kTotems) held.emplace_back("achAllTotems");
    return held;
}

void revisaLogros(platform::World& world, gameMANAGEMENT& gm) {
    if (!gm.estoyConectado) return;
    for (const std::string& setting : cumplidos(gm)) {
        if (platform::GamesService* service = platform::gamesService(world)) {
            const std::string& id = service->achievementId(setting);
            // An empty id skips the report, but sumaPlatino still runs.
            if (!id.empty()) service->reportProgress(id, 100.0);
        }
        gm.sumaPlatino();
    }
}

}  // namespace quimby::logros
