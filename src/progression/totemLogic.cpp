#include "progression/totemLogic.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(totemLogic, t) {}

}  // namespace quimby
