#pragma once
// Reading controller files (JSON, see docs/animation-format.md). Errors throw AnimationError
// with the file, the item and the problem.
#include "platform/animation/controller.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Gives the clip a state names (the path as written in the controller file); throws
// AnimationError (or another ContentError) when it is missing or broken.
using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const std::string& clip)>;

AnimatorController parseController(std::string_view jsonText, const std::string& source,
                                   const ClipResolver& clips);

}  // namespace platform
