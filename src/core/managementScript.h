#pragma once
// A marker: scenes carry it to be found by type; it has no fields and does nothing.
#include "platform/core/component.h"

namespace quimby {

class managementScript : public platform::Component {};

}  // namespace quimby
