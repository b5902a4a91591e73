#pragma once
// Which layers collide with which. Everything collides unless content/layers.json lists the
// pair under "ignoreCollisions" (see docs/physics.md).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/physics/layer_mask.h"

namespace platform {

class LayerMatrix {
  public:
    LayerMatrix() { rows_.fill(0xFFFFFFFFu); }

    // Reads "ignoreCollisions" from the layers document; throws ContentError naming
    // layers.json and the bad entry.
    static LayerMatrix fromDocument(const nlohmann::json& document,
                                    const std::vector<std::string>& names);

    bool collides(int a, int b) const { return (rows_[index(a)] >> index(b)) & 1u; }
    void setCollides(int a, int b, bool collide);
    LayerMask collisionMask(int layer) const { return {rows_[index(layer)]}; }

  private:
    // Layers outside the table behave as the default layer.
    static std::size_t index(int layer) {
        return layer >= 0 && layer < LayerMask::kMaxLayers ? static_cast<std::size_t>(layer) : 0;
    }
    std::array<std::uint32_t, LayerMask::kMaxLayers> rows_{};
};

}  // namespace platform
