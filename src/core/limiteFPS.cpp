/*
 * Copies the limiteFps field into the application's target frame rate on every update.
 */
#include "core/limiteFPS.h"

#include "platform/core/application.h"
#include "platform/core/registry.h"

namespace quimby {

void limiteFPS::update() {
    platform::application().targetFrameRate = limiteFps;
}

QUIMBY_COMPONENT(limiteFPS, t) {
    QUIMBY_FIELDS(t, limiteFps);
}

}  // namespace quimby
