#include "abilities/protectorLogic.h"

#include "platform/core/registry.h"
#include "platform/render/particle_system.h"

namespace quimby {

QUIMBY_COMPONENT(protectorLogic, t) {
    QUIMBY_FIELDS(t, roto, partcons);
}

}  // namespace quimby
