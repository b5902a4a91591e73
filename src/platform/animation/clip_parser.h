#pragma once
// Reading clip files (JSON, see docs/animation-format.md). Errors throw AnimationError with
// the file, the item and the problem.
#include "platform/animation/clip.h"

#include <string>
#include <string_view>

namespace platform {

// `source` names the text in messages (normally its file path).
AnimationClip parseClip(std::string_view jsonText, const std::string& source);
AnimationClip loadAnimationClipFile(const std::string& path);

}  // namespace platform
