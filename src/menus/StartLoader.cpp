/*
 * Asks the world for the scene numbered buildIndex when the component starts.
 */
#include "menus/StartLoader.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace quimby {

QUIMBY_COMPONENT(StartLoader, t) {
    QUIMBY_FIELDS(t, buildIndex).range(0, 1000);
}

void StartLoader::start() {
    world().loadScene(buildIndex);
}

}  // namespace quimby
