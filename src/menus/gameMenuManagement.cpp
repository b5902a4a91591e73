#include "menus/gameMenuManagement.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(gameMenuManagement, t) {
    t.field("pausado", &gameMenuManagement::pausado);
}

}  // namespace quimby
