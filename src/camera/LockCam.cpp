/*
 * Registers LockCam and its single field, with no behaviour added.
 */
#include "camera/LockCam.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(LockCam, t) {
    QUIMBY_FIELDS(t, m_YPosition);
}

}  // namespace quimby
