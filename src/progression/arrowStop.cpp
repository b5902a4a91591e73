/*
 * Decides in awake whether a menu button can be used, and applies the answer to the button, its
 * picture and its backdrop together. A watermelon won later has no effect on a component that has
 * already awoken.
 */
#include "progression/arrowStop.h"

#include "core/gameMANAGEMENT.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "progression/progressSlots.h"

namespace quimby {

QUIMBY_COMPONENT(arrowStop, t) {
    QUIMBY_FIELDS(t, numMelon, activoSiempre, fondo, gameManagement, thisLevelButton, sprite);
}

void arrowStop::awake() {
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    thisLevelButton = getComponent<platform::Button>();
    sprite = getComponent<platform::Image>();

    // activoSiempre is tested first, so such an arrow works with no manager at all; otherwise a
    // missing manager counts as locked.
    const bool unlocked =
        activoSiempre || (gameManagement && progress::held(gameManagement->watermelon, numMelon));
    if (unlocked) {
        if (thisLevelButton) thisLevelButton->setEnabled(true);
        if (sprite) sprite->setEnabled(true);
        if (fondo) fondo->setActive(true);
        return;
    }
    // Without its picture a locked arrow is left exactly as the content made it.
    if (!sprite) return;
    if (thisLevelButton) thisLevelButton->setEnabled(false);
    sprite->setEnabled(false);
    if (fondo) fondo->setActive(false);
}

}  // namespace quimby
