/*
 * Hands the slots of a pose to a target, each by the path and property of the binding with the
 * same index.
 */
#include "platform/animation/animation_target.h"

#include <algorithm>

namespace platform {

void applyPose(const AnimatorController& controller, const Pose& pose, AnimationTarget& target) {
    // If the two lengths differ, the surplus on either side is ignored.
    std::size_t n = std::min(pose.size(), controller.bindings.size());
    for (std::size_t i = 0; i < n; ++i) {
        // An unwritten slot leaves the target's current value alone.
        if (!pose.written(i)) continue;
        const AnimatedProperty& b = controller.bindings[i];
        switch (b.kind) {
            case PropertyKind::Float:
                target.setFloat(b.path, b.property, pose.floatValue(i));
                break;
            case PropertyKind::Bool:
                target.setBool(b.path, b.property, pose.boolValue(i));
                break;
            case PropertyKind::Sprite:
                target.setSprite(b.path, pose.sprite(i));
                break;
        }
    }
}

}  // namespace platform
