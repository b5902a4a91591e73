/*
 * Turns a content path in JSON into a shared clip and back. Loading resolves the path, asks the
 * clip cache kept by the content for it, and reports a bad file as a content error at the place
 * that named it.
 */
#include "platform/audio/clip_codec.h"

#include "platform/audio/audio_error.h"
#include "platform/audio/clip_cache.h"
#include "platform/core/content.h"
#include "platform/core/field_codec.h"
#include "platform/core/world.h"

namespace platform {

ClipPtr loadContentClip(Content& content, const std::string& relative,
                        const ContentLocation& where) {
    std::filesystem::path path = content.resolve(relative, where);
    auto cache =
        content.cached<ClipCache>("audio clips", [] { return std::make_shared<ClipCache>(); });
    try {
        // The relative path becomes the clip's name, which save() writes back. Another spelling of
        // the same path gets the cached clip, with the name it was first loaded under.
        return cache->get(path.string(), relative);
    } catch (const AudioError& e) {
        throwContentError(where, e.what());
    }
}

void FieldCodec<ClipPtr>::load(const nlohmann::json& v, ClipPtr& out, LoadContext& ctx) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string() || v.get<std::string>().empty())
        ctx.fail("expected the path of a sound (.sfx) or music (.music) file, or null, found " +
                 describeJsonType(v));
    out = loadContentClip(ctx.world().content(), v.get<std::string>(), ctx.where);
}

nlohmann::json FieldCodec<ClipPtr>::save(const ClipPtr& clip) {
    if (!clip) return nullptr;
    return clip->name;
}

}  // namespace platform
