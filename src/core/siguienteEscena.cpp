/*
 * At start, loads the scene named by `escena` or logs why it stays.
 */
#include "core/siguienteEscena.h"

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace quimby {

void siguienteEscena::start() {
    // Content is asked for only once it is known to exist. Index 0 is a valid scene.
    if (world().hasContent() && world().content().buildIndexOf(escena) >= 0) {
        world().loadScene(escena);
        return;
    }
    platform::logLine("siguienteEscena: the build table has no scene '" + escena +
                      "'; staying in " + world().activeScene().name);
}

QUIMBY_COMPONENT(siguienteEscena, t) {
    QUIMBY_FIELDS(t, escena);
}

}  // namespace quimby
