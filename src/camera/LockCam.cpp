#include "camera/LockCam.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(LockCam, t) {
    t.field("m_YPosition", &LockCam::m_YPosition);
}

}  // namespace quimby
