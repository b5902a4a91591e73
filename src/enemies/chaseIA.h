#pragma once
// A chasing behaviour kept as a marker: it has no settings and does nothing yet.
#include "platform/core/component.h"

namespace quimby {

class chaseIA : public platform::Component {};

}  // namespace quimby
