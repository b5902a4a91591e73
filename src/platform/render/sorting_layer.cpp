/*
 * Ties a layer name from content to its place in the drawing order. lookup() checks a name against
 * the RenderConfig and fills a SortingLayer; both the run-time change and the JSON codec go
 * through it. index() later turns the layer back into a position, and saving writes just the name.
 */
#include "platform/render/sorting_layer.h"

#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/render_config.h"

namespace platform {

bool SortingLayer::lookup(const RenderConfig& config, std::string_view name, SortingLayer& out) {
    int i = config.sortingLayerIndex(name);
    if (i < 0) return false;
    out.name_ = std::string(name);
    // -1 makes index() look "Default" up by name at each call instead of keeping the position
    // found here.
    out.index_ = name == "Default" ? -1 : i;
    return true;
}

int SortingLayer::index(const RenderConfig& config) const {
    if (index_ >= 0 && index_ < static_cast<int>(config.sortingLayers.size())) return index_;
    int i = config.sortingLayerIndex(name_);
    return i >= 0 ? i : config.defaultLayerIndex();
}

bool changeSortingLayer(Component& owner, SortingLayer& layer, std::string_view name) {
    World& w = owner.world();
    const RenderConfig& config = renderConfig(w.hasContent() ? &w.content() : nullptr);
    // lookup() writes to its output only on success, which is what keeps the old layer here.
    if (SortingLayer::lookup(config, name, layer)) return true;
    logLine(owner.entity().name() + ": no sorting layer '" + std::string(name) + "' (" +
            config.layerList() + ")");
    return false;
}

void FieldCodec<SortingLayer>::load(const nlohmann::json& v, SortingLayer& out, LoadContext& ctx) {
    if (!v.is_string()) ctx.fail("expected a sorting layer name, found " + describeJsonType(v));
    const RenderConfig& config =
        renderConfig(ctx.world().hasContent() ? &ctx.world().content() : nullptr);
    if (!SortingLayer::lookup(config, v.get<std::string>(), out))
        ctx.fail("unknown sorting layer '" + v.get<std::string>() +
                 "' (one of: " + config.layerList() + ")");
}

nlohmann::json FieldCodec<SortingLayer>::save(const SortingLayer& l) {
    return l.name();
}

}  // namespace platform
