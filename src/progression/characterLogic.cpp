/*
 * Shows a wardrobe slot as locked or unlocked and marks the skin being worn. start() compares the
 * manager's totals with this slot's requirement and switches the two pictures once. update() then
 * follows the manager's character number, so the mark moves when another skin is chosen while the
 * lock state stays put.
 */
#include "progression/characterLogic.h"

#include "core/gameMANAGEMENT.h"
#include "menus/statsManager.h"
#include "platform/core/entity.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "progression/progressSlots.h"

namespace quimby {

QUIMBY_COMPONENT(characterLogic, t) {
    QUIMBY_FIELDS(t, selectedCollector, numCollectable, lockedGO, unlockedGO, numeroCharacter,
                  equipado);
    QUIMBY_FIELDS(t, triggered, gameManagement, stats);
}

void characterLogic::start() {
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    stats = world().findFirst<statsManager>();
    if (equipado) equipado->setActive(false);
    // With no manager, triggered keeps the value it had, and the pictures below still follow it.
    if (const gameMANAGEMENT* gm = gameManagement.get()) {
        switch (selectedCollector) {
            case collectableSelector::watermelon:
                triggered = gm->currentWatermelons >= numCollectable;
                break;
            case collectableSelector::medals:
                triggered = gm->currentMedals >= numCollectable;
                break;
            case collectableSelector::gems:
                triggered = gm->currentGems >= numCollectable;
                break;
            case collectableSelector::totems:
                triggered = gm->currentTotems >= numCollectable;
                break;
            case collectableSelector::cosaRara:
                // Here numCollectable is an index, not an amount: 3 asks whether rare thing 3 is
                // held, while for medals 3 asks for at least three of them.
                triggered = progress::held(gm->cosasRaras, numCollectable);
                break;
        }
    }
    if (lockedGO) lockedGO->setActive(!triggered);
    if (unlockedGO) unlockedGO->setActive(triggered);
}

void characterLogic::update() {
    if (!equipado || !gameManagement) return;
    const bool worn = gameManagement->characterNumber == numeroCharacter;
    // Switches the entity only when its state differs, so setActive is not called on every frame.
    if (equipado->activeSelf() != worn) equipado->setActive(worn);
}

}  // namespace quimby
