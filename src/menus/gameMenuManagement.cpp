#include "menus/gameMenuManagement.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(gameMenuManagement, t) {
    QUIMBY_FIELDS(t, pausado);
}

// Nothing to open yet: the result screen comes with the menu flow.
void gameMenuManagement::despiertaResultados() {}

}  // namespace quimby
