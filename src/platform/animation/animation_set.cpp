/*
 * Loads a controller and the clips it names through the content cache, and converts the result to
 * and from a component field. Controllers and clips are cached under normalized content paths, so
 * two fields that spell a path differently still share one controller.
 */
#include "platform/animation/animation_set.h"

#include "platform/animation/clip_parser.h"
#include "platform/animation/controller_parser.h"
#include "platform/animation/json_fields.h"
#include "platform/core/content.h"
#include "platform/core/field_codec.h"
#include "platform/core/world.h"

#include <filesystem>

namespace platform {

namespace {

std::string readContentText(Content& content, const std::string& path) {
    ContentLocation where;
    where.file = path;
    std::filesystem::path full = content.resolve(path, where);
    return animation_detail::readTextFile(full.string(), path);
}

}  // namespace

AnimationSet loadAnimationSet(Content& content, const std::string& path) {
    std::string key = std::filesystem::path(path).lexically_normal().generic_string();
    auto controller = content.cached<const AnimatorController>(key, [&] {
        std::filesystem::path folder = std::filesystem::path(key).parent_path();
        // Borrows folder and content by reference, so it is valid only while this loader runs.
        ClipResolver clips = [&](const std::string& clip) {
            std::string clipKey = (folder / clip).lexically_normal().generic_string();
            return content.cached<const AnimationClip>(clipKey, [&] {
                return std::make_shared<const AnimationClip>(
                    parseClip(readContentText(content, clipKey), clipKey));
            });
        };
        return std::make_shared<const AnimatorController>(
            parseController(readContentText(content, key), key, clips));
    });
    // Keeps the path as the caller wrote it, not the normalized key, so save gives back the same
    // spelling.
    return {path, controller};
}

void FieldCodec<AnimationSet>::load(const nlohmann::json& v, AnimationSet& out, LoadContext& ctx) {
    if (v.is_null()) {
        out = {};
        return;
    }
    if (!v.is_string() || v.get<std::string>().empty())
        ctx.fail("expected the content path of a controller file, found " + describeJsonType(v));
    try {
        out = loadAnimationSet(ctx.world().content(), v.get<std::string>());
    } catch (const ContentError& e) {
        ctx.fail(e.what());
    }
}

// Null stands for no controller, which load reads back as an empty set.
nlohmann::json FieldCodec<AnimationSet>::save(const AnimationSet& v) {
    return v.controller ? nlohmann::json(v.path) : nlohmann::json();
}

}  // namespace platform
