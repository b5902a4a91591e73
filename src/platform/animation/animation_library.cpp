/*
 * Caches parsed clips and controllers by normalized path, so repeated requests share one immutable
 * object. A controller gets its clips through the same clip cache, so two controllers naming one
 * clip file share it.
 */
#include "platform/animation/animation_library.h"

#include "platform/animation/clip_parser.h"
#include "platform/animation/controller_parser.h"
#include "platform/animation/json_fields.h"

#include <filesystem>

namespace platform {

namespace {

// Gives different spellings one key: "a/../b/c.json" becomes "b/c.json".
std::string normalized(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationLibrary::clip(const std::string& path) {
    std::string key = normalized(path);
    auto it = clips_.find(key);
    if (it != clips_.end()) return it->second;
    auto loaded = std::make_shared<const AnimationClip>(loadAnimationClipFile(key));
    // Reached only after a successful load; a file that throws leaves no entry and is read again
    // next time.
    clips_.emplace(key, loaded);
    return loaded;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(const std::string& path) {
    std::string key = normalized(path);
    auto it = controllers_.find(key);
    if (it != controllers_.end()) return it->second;
    std::filesystem::path folder = std::filesystem::path(key).parent_path();
    ClipResolver resolve = [&](const std::string& clipPath) {
        return clip((folder / clipPath).generic_string());
    };
    auto loaded = std::make_shared<const AnimatorController>(
        parseController(animation_detail::readTextFile(key), key, resolve));
    controllers_.emplace(key, loaded);
    return loaded;
}

// Objects already handed out live on through their shared pointers.
void AnimationLibrary::clear() {
    clips_.clear();
    controllers_.clear();
}

}  // namespace platform
