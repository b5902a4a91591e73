/*
 * Paints a menu button as open or closed in one pass at start, from the progress the game manager
 * holds at that moment.
 */
#include "progression/levelLocker.h"

#include "core/gameMANAGEMENT.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "progression/progressSlots.h"

namespace quimby {

namespace {
constexpr platform::Color kBlack{0, 0, 0, 1};
constexpr platform::Color kWhite{1, 1, 1, 1};
}  // namespace

QUIMBY_COMPONENT(levelLocker, t) {
    QUIMBY_FIELDS(t, thisLevelButton, levelNumTMP, levelNameTMP, numNivelAnterior,
                  initialActivation, _lock, gameManagement);
}

void levelLocker::start() {
    // Both labels turn black before the decision: the open branch repaints them, while the closed
    // one relies on the name being black already.
    if (levelNumTMP) levelNumTMP->color = kBlack;
    if (levelNameTMP) levelNameTMP->color = kBlack;
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();

    // initialActivation comes first, so such a button opens even without a game manager. A
    // numNivelAnterior outside the array counts as not held and keeps the button closed.
    const bool open =
        initialActivation ||
        (gameManagement && progress::held(gameManagement->watermelon, numNivelAnterior));
    if (open) {
        if (thisLevelButton) thisLevelButton->setEnabled(true);
        if (levelNumTMP) levelNumTMP->color = kWhite;
        if (levelNameTMP) levelNameTMP->color = kWhite;
        if (_lock) _lock->setActive(false);
    } else {
        if (thisLevelButton) thisLevelButton->setEnabled(false);
        // The name stays readable; the number would tell what is still to come.
        if (levelNumTMP) levelNumTMP->text.clear();
        if (_lock) _lock->setActive(true);
    }
}

}  // namespace quimby
