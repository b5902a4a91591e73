#include "platform/physics/layer_mask.h"

#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace platform {

namespace {
std::vector<std::string>& table() {
    static std::vector<std::string> names{"Default"};
    return names;
}

template <class Names>
LayerMask maskOf(const Names& names) {
    LayerMask mask;
    for (const auto& name : names) {
        int layer = LayerMask::nameToLayer(name);
        if (layer < 0) {
            logLine("LayerMask: unknown layer '" + std::string(name) + "'");
            continue;
        }
        mask = mask | LayerMask::ofLayer(layer);
    }
    return mask;
}
}  // namespace

LayerMask LayerMask::fromNames(std::initializer_list<std::string_view> names) {
    return maskOf(names);
}

LayerMask LayerMask::fromNames(const std::vector<std::string>& names) {
    return maskOf(names);
}

LayerMask LayerMask::defaultRaycastLayers() {
    int ignored = nameToLayer("Ignore Raycast");
    return ignored < 0 ? everything() : ~ofLayer(ignored);
}

int LayerMask::nameToLayer(std::string_view name) {
    const auto& names = table();
    for (std::size_t i = 0; i < names.size() && i < kMaxLayers; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::layerToName(int layer) {
    const auto& names = table();
    return layer >= 0 && layer < static_cast<int>(names.size())
               ? names[static_cast<std::size_t>(layer)]
               : "";
}

const std::vector<std::string>& LayerMask::layerNames() {
    return table();
}

void LayerMask::setLayerNames(std::vector<std::string> names) {
    if (names.empty()) names = {"Default"};
    table() = std::move(names);
}

void FieldCodec<LayerMask>::load(const nlohmann::json& v, LayerMask& out, LoadContext& ctx) {
    if (!v.is_array()) ctx.fail("expected an array of layer names, found " + describeJsonType(v));
    out = LayerMask::none();
    std::string field = ctx.where.field;
    for (std::size_t i = 0; i < v.size(); ++i) {
        ctx.where.field = field + "[" + std::to_string(i) + "]";
        if (!v[i].is_string()) ctx.fail("expected a layer name, found " + describeJsonType(v[i]));
        const std::string name = v[i].get<std::string>();
        int layer = ctx.world().hasContent() ? ctx.world().content().layerIndex(name, ctx.where)
                                             : LayerMask::nameToLayer(name);
        if (layer < 0 || layer >= LayerMask::kMaxLayers) ctx.fail("unknown layer '" + name + "'");
        out = out | LayerMask::ofLayer(layer);
    }
    ctx.where.field = field;
}

nlohmann::json FieldCodec<LayerMask>::save(const LayerMask& mask) {
    nlohmann::json names = nlohmann::json::array();
    for (int layer = 0; layer < LayerMask::kMaxLayers; ++layer) {
        if (!mask.contains(layer)) continue;
        std::string name = LayerMask::layerToName(layer);
        names.push_back(name.empty() ? "#" + std::to_string(layer) : name);
    }
    return names;
}

}  // namespace platform
