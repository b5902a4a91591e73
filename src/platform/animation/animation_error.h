#pragma once
// The error thrown by the animation loaders: a content error whose message names the file,
// the item and the problem, so whoever loads content can show it as it is and stop.
#include "platform/core/content_error.h"

#include <string>

namespace platform {

class AnimationError : public ContentError {
  public:
    explicit AnimationError(const std::string& message) : ContentError(message) {}
};

}  // namespace platform
