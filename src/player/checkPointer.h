#pragma once
// A marker left on level objects; levels have no checkpoints, so it does nothing.
#include "platform/core/component.h"

namespace quimby {

class checkPointer : public platform::Component {};

}  // namespace quimby
