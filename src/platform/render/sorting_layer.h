#pragma once
// A sorting layer named in content ("Background", "Default", "Foreground", "UI"...). Things
// draw by layer first, then by their order in the layer.
#include <string>
#include <string_view>

#include "platform/core/field_codec_fwd.h"

namespace platform {

struct RenderConfig;

class SortingLayer {
  public:
    SortingLayer() = default;  // "Default"
    // Empty when the configuration has no layer of that name.
    static bool lookup(const RenderConfig& config, std::string_view name, SortingLayer& out);

    const std::string& name() const { return name_; }
    // Index in drawing order under `config`.
    int index(const RenderConfig& config) const;

  private:
    std::string name_ = "Default";
    int index_ = -1;  // -1: "Default", resolved against the configuration when drawn
};

class Component;

// Sets `layer` by name for `owner`'s renderer; logs and keeps the old layer when unknown.
bool changeSortingLayer(Component& owner, SortingLayer& layer, std::string_view name);

template <>
struct FieldCodec<SortingLayer> {
    static const char* typeName() { return "sorting layer"; }
    static void load(const nlohmann::json& v, SortingLayer& out, LoadContext& ctx);
    static nlohmann::json save(const SortingLayer& l);
};

}  // namespace platform
