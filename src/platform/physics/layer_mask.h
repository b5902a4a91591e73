#pragma once
// Sets of layers by name, as ray casts and ground checks use them. Names resolve against the
// layer table of the world's content (content/layers.json); a world without content has the
// default layer alone.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/field_codec_fwd.h"

namespace platform {

class World;

struct LayerMask {
    static constexpr int kMaxLayers = 32;

    std::uint32_t bits = 0;

    static constexpr LayerMask everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask none() { return {0}; }
    static constexpr LayerMask ofLayer(int layer) {
        return layer >= 0 && layer < kMaxLayers ? LayerMask{1u << layer} : LayerMask{0};
    }
    // Unknown names are logged and left out.
    static LayerMask fromNames(const World& world, std::initializer_list<std::string_view> names);
    static LayerMask fromNames(const World& world, const std::vector<std::string>& names);
    static LayerMask of(const World& world, std::initializer_list<std::string_view> names) {
        return fromNames(world, names);
    }
    // Every layer except "Ignore Raycast": what a ray cast sees when no mask is given.
    static LayerMask defaultRaycastLayers(const World& world);

    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < kMaxLayers && (bits >> layer) & 1u;
    }
    constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
    constexpr LayerMask operator&(LayerMask o) const { return {bits & o.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;

    // The world's layer table ("Default" alone when the world has no content).
    static const std::vector<std::string>& layerNames(const World& world);
    static int nameToLayer(const World& world, std::string_view name);  // -1 when unknown
    static std::string layerToName(const World& world, int layer);      // "" when unknown
};

// Content writes a mask as an array of layer names: ["Ground", "Platform"]. Saving names the
// layers of the component's world.
template <>
struct FieldCodec<LayerMask> {
    static const char* typeName() { return "layer mask"; }
    static void load(const nlohmann::json& v, LayerMask& out, LoadContext& ctx);
    static nlohmann::json save(const LayerMask& mask, const World& world);
};

}  // namespace platform
