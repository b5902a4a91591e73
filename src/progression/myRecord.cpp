/*
 * Fills or hides the panel once, at start, from the progress stored for the scene's level.
 */
#include "progression/myRecord.h"

#include "core/gameMANAGEMENT.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/Watermelon.h"
#include "progression/progressSlots.h"
#include "progression/timeTiers.h"

namespace quimby {

QUIMBY_COMPONENT(myRecord, t) {
    QUIMBY_FIELDS(t, textorecord, recordSeVe, creators, gameManagement, watermelon, imagenPropia);
}

void myRecord::start() {
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    watermelon = world().findFirst<quimby::Watermelon>();
    imagenPropia = getComponent<platform::Image>();
    // Switched off first, so that the early return below leaves the badge hidden too.
    if (creators) creators->setActive(false);

    // Without a Watermelon the level is -1, a slot no array has: held then answers false and
    // tierOf gives kNada, so the panel is hidden.
    const int level = watermelon ? watermelon->numNivel : -1;
    const bool finished = gameManagement && progress::held(gameManagement->watermelon, level);
    const std::string tier =
        gameManagement ? progress::tierOf(*gameManagement, level) : std::string(tiers::kNada);
    if (!finished || tier == tiers::kNada) {
        if (recordSeVe) recordSeVe->setActive(false);
        if (imagenPropia) imagenPropia->setEnabled(false);
        return;
    }
    if (recordSeVe) recordSeVe->setActive(true);
    if (imagenPropia) imagenPropia->setEnabled(true);
    // finished is true only when there is a manager, so it can be dereferenced here without
    // another test.
    if (textorecord)
        textorecord->text = tiers::timeText(progress::bestTimeOf(*gameManagement, level));
    if (creators && tiers::holdsGem(tier)) creators->setActive(true);
}

}  // namespace quimby
