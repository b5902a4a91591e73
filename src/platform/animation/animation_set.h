#pragma once
// An animation set: a controller file named by a component field, loaded through the content
// folder with its clips and shared by every component that names it.
#include "platform/animation/controller.h"
#include "platform/core/field_codec_fwd.h"

#include <memory>
#include <string>

namespace platform {

class Content;

struct AnimationSet {
    std::string path;  // content-relative, as written in the content
    std::shared_ptr<const AnimatorController> controller;

    explicit operator bool() const { return controller != nullptr; }
};

// Loads a controller once per content folder; its clip paths are relative to its own folder.
// Throws ContentError (AnimationError) naming the file, the item and the problem.
AnimationSet loadAnimationSet(Content& content, const std::string& path);

// As a field: the controller's content path, or null for none.
template <>
struct FieldCodec<AnimationSet> {
    static const char* typeName() { return "animation set"; }
    static void load(const nlohmann::json& v, AnimationSet& out, LoadContext& ctx);
    static nlohmann::json save(const AnimationSet& v);
};

}  // namespace platform
