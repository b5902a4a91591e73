#pragma once
// Loads clip and controller files once and shares them. Clip paths inside a controller file
// are relative to the controller file's folder.
#include "platform/animation/clip.h"
#include "platform/animation/controller.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

class AnimationLibrary {
  public:
    // Both throw AnimationError naming the file, the item and the problem.
    std::shared_ptr<const AnimationClip> clip(const std::string& path);
    std::shared_ptr<const AnimatorController> controller(const std::string& path);

    void clear();

  private:
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
};

}  // namespace platform
