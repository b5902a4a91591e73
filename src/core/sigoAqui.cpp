/*
 * Reads the game manager's characterNumber once at start and switches two opposite sets of
 * entities by it.
 */
#include "core/sigoAqui.h"

#include "core/gameMANAGEMENT.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace quimby {

namespace {
void setActive(const platform::Ref<platform::Entity>& target, bool active) {
    if (platform::Entity* e = target.get()) e->setActive(active);
}
}  // namespace

void sigoAqui::start() {
    // The static instance is preferred, with a world search as fallback. If neither gives a
    // manager, all three entities keep their current active state.
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    if (!gameManagement) return;
    bool stays = gameManagement->characterNumber == 4;
    setActive(sigueaqui, stays);
    setActive(sigueaquiUI, stays);
    setActive(nosiguenaqui, !stays);
}

QUIMBY_COMPONENT(sigoAqui, t) {
    QUIMBY_FIELDS(t, gameManagement, sigueaqui, sigueaquiUI, nosiguenaqui);
}

}  // namespace quimby
