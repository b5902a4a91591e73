#pragma once
// The level's totem. No behaviour yet: the hero only looks for one at start.
#include "platform/core/component.h"

namespace quimby {

class totemLogic : public platform::Component {};

}  // namespace quimby
