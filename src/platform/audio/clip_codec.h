#pragma once
// Clips as component fields: content names a sound or tune by its content-relative path
// ("sounds/jump.sfx", "music/forest.music") or null for none. Each file is synthesized once
// per content folder; a bad file is a content error naming the scene, entity, field, and the
// sound file's own line and problem.

#include "platform/audio/audio_clip.h"
#include "platform/core/content_error.h"
#include "platform/core/field_codec_fwd.h"

namespace platform {

class Content;

// The clip of a content-relative path; throws ContentError (at `where`) for a bad file.
ClipPtr loadContentClip(Content& content, const std::string& relative,
                        const ContentLocation& where = {});

template <>
struct FieldCodec<ClipPtr> {
    static const char* typeName() { return "audio clip"; }
    static void load(const nlohmann::json& v, ClipPtr& out, LoadContext& ctx);
    static nlohmann::json save(const ClipPtr& clip);
};

}  // namespace platform
