#pragma once
// Sets of layers by name, as ray casts and ground checks use them. Names resolve against the
// layer table of content/layers.json (the physics system publishes it when it is installed).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/field_codec_fwd.h"

namespace platform {

struct LayerMask {
    static constexpr int kMaxLayers = 32;

    std::uint32_t bits = 0;

    static constexpr LayerMask everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask none() { return {0}; }
    static constexpr LayerMask ofLayer(int layer) {
        return layer >= 0 && layer < kMaxLayers ? LayerMask{1u << layer} : LayerMask{0};
    }
    // Unknown names are logged and left out.
    static LayerMask fromNames(std::initializer_list<std::string_view> names);
    static LayerMask fromNames(const std::vector<std::string>& names);
    static LayerMask of(std::initializer_list<std::string_view> names) { return fromNames(names); }
    // Every layer except "Ignore Raycast": what a ray cast sees when no mask is given.
    static LayerMask defaultRaycastLayers();

    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < kMaxLayers && (bits >> layer) & 1u;
    }
    constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
    constexpr LayerMask operator&(LayerMask o) const { return {bits & o.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;

    // The layer table the names resolve against ("Default" alone until content provides one).
    static int nameToLayer(std::string_view name);  // -1 when unknown
    static std::string layerToName(int layer);      // "" when unknown
    static const std::vector<std::string>& layerNames();
    static void setLayerNames(std::vector<std::string> names);
};

// Content writes a mask as an array of layer names: ["Ground", "Platform"].
template <>
struct FieldCodec<LayerMask> {
    static const char* typeName() { return "layer mask"; }
    static void load(const nlohmann::json& v, LayerMask& out, LoadContext& ctx);
    static nlohmann::json save(const LayerMask& mask);
};

}  // namespace platform
