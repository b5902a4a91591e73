/*
 * Switches off a world's totem icon at start, then lights it if the game manager holds that totem.
 */
#include "progression/collectableXtension.h"

#include "core/gameMANAGEMENT.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "progression/progressSlots.h"

namespace quimby {

QUIMBY_COMPONENT(collectableXtension, t) {
    QUIMBY_FIELDS(t, numCollectibles, totem, gameManagement);
    QUIMBY_OPS(t, actualizarColeccion);
}

void collectableXtension::start() {
    if (totem) totem->setEnabled(false);
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    actualizarColeccion();
}

// Can only turn the icon on; start() has to hide it first, or an icon enabled in the content would
// show an unearned totem.
void collectableXtension::actualizarColeccion() {
    if (totem && gameManagement && progress::held(gameManagement->totems, numCollectibles))
        totem->setEnabled(true);
}

}  // namespace quimby
