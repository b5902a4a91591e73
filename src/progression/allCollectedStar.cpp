/*
 * Hides a level button's star, waits in a sequence until the game manager exists, then decides the
 * star once through actualizaAllStars.
 */
#include "progression/allCollectedStar.h"

#include "core/gameMANAGEMENT.h"
#include "platform/core/registry.h"
#include "platform/ui/image.h"
#include "progression/progressSlots.h"
#include "progression/timeTiers.h"

namespace quimby {

QUIMBY_COMPONENT(allCollectedStar, t) {
    QUIMBY_FIELDS(t, numNivel, estrella, gameManager);
    QUIMBY_OPS(t, actualizaAllStars);
}

void allCollectedStar::start() {
    startSequence(esperaManager());
}

platform::Sequence allCollectedStar::esperaManager() {
    estrella = getComponent<platform::Image>();
    if (estrella) estrella->setEnabled(false);
    gameManager = gameMANAGEMENT::Instancia;
    // The instance is read again on each frame, since it may be set after this component starts.
    while (!gameManager) {
        co_await platform::nextFrame();
        gameManager = gameMANAGEMENT::Instancia;
    }
    actualizaAllStars();
}

// A missing watermelon, medal or gem returns early and leaves the image as it was, which after
// start means hidden.
void allCollectedStar::actualizaAllStars() {
    if (!gameManager || !estrella) return;
    const gameMANAGEMENT& gm = *gameManager;
    if (!progress::held(gm.watermelon, numNivel) || !progress::held(gm.medals, numNivel) ||
        !tiers::holdsGem(progress::tierOf(gm, numNivel)))
        return;
    // A level listed in kTotemLevel is settled by its totem and returns here; one that is not
    // listed falls through and is lit.
    for (int totem = 0; totem < progress::kTotems; ++totem)
        if (progress::kTotemLevel[totem] == numNivel) {
            estrella->setEnabled(progress::held(gm.totems, totem));
            return;
        }
    estrella->setEnabled(true);
}

}  // namespace quimby
