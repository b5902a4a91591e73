/*
 * Turns a content path into a shared, parsed template and converts template fields from and to
 * JSON. Loading a field goes through loadTemplate, which asks the world's content cache and
 * supplies the parsing step for it; the path stored with the asset is what saving writes back.
 */
#include "platform/core/template_asset.h"

#include "platform/core/field_codec.h"
#include "platform/core/template_asset_data.h"
#include "platform/core/world.h"

namespace platform {

// Returns a reference, so an empty ref needs a string that outlives the call.
const std::string& TemplateRef::path() const {
    static const std::string none;
    return asset_ ? asset_->path : none;
}

TemplateRef loadTemplate(World& world, const std::string& path, const ContentLocation& where) {
    Content& content = world.content();
    auto asset = content.cached<const TemplateAsset>(path, [&] {
        auto doc = content.document(path, where);
        if (!doc->is_object())
            throwContentError(ContentLocation{path}, "a template file holds one entity object");
        return std::make_shared<const TemplateAsset>(TemplateAsset{path, *doc});
    });
    return TemplateRef(asset);
}

void FieldCodec<TemplateRef>::load(const nlohmann::json& v, TemplateRef& out, LoadContext& ctx) {
    if (v.is_null()) {
        out = {};
        return;
    }
    if (!v.is_string())
        ctx.fail("expected the path of a template file, found " + describeJsonType(v));
    out = loadTemplate(ctx.world(), v.get<std::string>(), ctx.where);
}

nlohmann::json FieldCodec<TemplateRef>::save(const TemplateRef& t) {
    return t ? nlohmann::json(t.path()) : nlohmann::json(nullptr);
}

}  // namespace platform
