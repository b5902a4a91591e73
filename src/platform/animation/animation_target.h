#pragma once
// What an animator writes to: the Animator component implements this over its entity and its
// children, so the state machine itself never sees entities.
#include "platform/animation/clip.h"
#include "platform/animation/controller.h"
#include "platform/animation/pose.h"

#include <string_view>

namespace platform {

class AnimationTarget {
  public:
    virtual ~AnimationTarget() = default;

    // `path` is "" for the animated entity, else a child path such as "Arm/Hand".
    virtual void setFloat(std::string_view path, std::string_view property, float value) = 0;
    virtual void setBool(std::string_view path, std::string_view property, bool value) = 0;
    virtual void setSprite(std::string_view path, std::string_view sprite) = 0;
    // Calls the operation `function` on the animated entity's components.
    virtual void fireEvent(std::string_view function, const EventArgument& argument) = 0;
};

// Writes every written slot of the pose through the target, by the controller's bindings.
void applyPose(const AnimatorController& controller, const Pose& pose, AnimationTarget& target);

}  // namespace platform
