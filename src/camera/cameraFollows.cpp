/*
 * Registers cameraFollows with an empty field list and no operations.
 */
#include "camera/cameraFollows.h"

#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(cameraFollows, t) {}

}  // namespace quimby
