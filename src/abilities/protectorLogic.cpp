#include "abilities/protectorLogic.h"

#include "platform/core/registry.h"
#include "platform/render/particle_system.h"

namespace quimby {

QUIMBY_COMPONENT(protectorLogic, t) {
    t.field("roto", &protectorLogic::roto).field("partcons", &protectorLogic::partcons);
}

}  // namespace quimby
