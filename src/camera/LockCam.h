#pragma once
// A marker some scenes carry on their camera rig; it holds a height and does nothing with it.
#include "platform/core/component.h"

namespace quimby {

class LockCam : public platform::Component {
  public:
    float m_YPosition = 10;
};

}  // namespace quimby
