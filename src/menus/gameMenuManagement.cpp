#include "menus/gameMenuManagement.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(gameMenuManagement, t) {
    QUIMBY_FIELDS(t, pausado);
}

}  // namespace quimby
