/*
 * Turns layer names into bits and back, using the position of a name in the world's layer table as
 * its bit number. Code that builds masks from names goes through maskOf, which logs an unknown
 * name and carries on, while content goes through the FieldCodec, which reports it as a load
 * failure. Both look names up with nameToLayer, so they agree on the table and on its limit of 32
 * layers.
 */
#include "platform/physics/layer_mask.h"

#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace platform {

namespace {
template <class Names>
LayerMask maskOf(const World& world, const Names& names) {
    LayerMask mask;
    for (const auto& name : names) {
        int layer = LayerMask::nameToLayer(world, name);
        if (layer < 0) {
            logLine("LayerMask: unknown layer '" + std::string(name) + "'");
            continue;
        }
        mask = mask | LayerMask::ofLayer(layer);
    }
    return mask;
}
}  // namespace

LayerMask LayerMask::fromNames(const World& world, std::initializer_list<std::string_view> names) {
    return maskOf(world, names);
}

LayerMask LayerMask::fromNames(const World& world, const std::vector<std::string>& names) {
    return maskOf(world, names);
}

LayerMask LayerMask::defaultRaycastLayers(const World& world) {
    int ignored = nameToLayer(world, "Ignore Raycast");
    // With the name at index 2 this is ~0x4, or 0xFFFFFFFB; bits beyond the named layers stay set
    // too.
    return ignored < 0 ? everything() : ~ofLayer(ignored);
}

const std::vector<std::string>& LayerMask::layerNames(const World& world) {
    // Static because callers get a reference, which must outlive this call.
    static const std::vector<std::string> defaultOnly{"Default"};
    return world.hasContent() ? world.content().layerNames() : defaultOnly;
}

int LayerMask::nameToLayer(const World& world, std::string_view name) {
    const auto& names = layerNames(world);
    // A 33rd name has no bit in the mask, so it counts as unknown.
    for (std::size_t i = 0; i < names.size() && i < kMaxLayers; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::layerToName(const World& world, int layer) {
    const auto& names = layerNames(world);
    return layer >= 0 && layer < static_cast<int>(names.size())
               ? names[static_cast<std::size_t>(layer)]
               : "";
}

void FieldCodec<LayerMask>::load(const nlohmann::json& v, LayerMask& out, LoadContext& ctx) {
    if (!v.is_array()) ctx.fail("expected an array of layer names, found " + describeJsonType(v));
    out = LayerMask::none();
    std::string field = ctx.where.field;
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Built from the saved name each time, so the second entry of mask is reported as mask[1]
        // and not mask[0][1].
        ctx.where.field = field + "[" + std::to_string(i) + "]";
        if (!v[i].is_string()) ctx.fail("expected a layer name, found " + describeJsonType(v[i]));
        const std::string name = v[i].get<std::string>();
        int layer = LayerMask::nameToLayer(ctx.world(), name);
        if (layer < 0 || layer >= LayerMask::kMaxLayers) ctx.fail("unknown layer '" + name + "'");
        out = out | LayerMask::ofLayer(layer);
    }
    ctx.where.field = field;
}

nlohmann::json FieldCodec<LayerMask>::save(const LayerMask& mask, const World& world) {
    nlohmann::json names = nlohmann::json::array();
    // Walking the bits gives names in layer order and without repeats, whatever order was loaded.
    for (int layer = 0; layer < LayerMask::kMaxLayers; ++layer) {
        if (!mask.contains(layer)) continue;
        std::string name = LayerMask::layerToName(world, layer);
        names.push_back(name.empty() ? "#" + std::to_string(layer) : name);
    }
    return names;
}

}  // namespace platform
