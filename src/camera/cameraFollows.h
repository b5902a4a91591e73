#pragma once
// A marker left on camera rigs of some scenes; it has neither fields nor behaviour.
#include "platform/core/component.h"

namespace quimby {

class cameraFollows : public platform::Component {};

}  // namespace quimby
