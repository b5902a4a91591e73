#pragma once
// A grid of tiles made from a tile layer of a Tiled map. It only holds data: drawing and the
// merged terrain colliders are added by the modules that know how (TilemapRenderer,
// TilemapCollider). One world unit is one tile; cell (0, 0) is the top-left of the map.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Tilemap : public Component {
  public:
    static constexpr std::uint32_t kFlipHorizontal = 0x80000000u;
    static constexpr std::uint32_t kFlipVertical = 0x40000000u;
    static constexpr std::uint32_t kFlipDiagonal = 0x20000000u;
    static constexpr std::uint32_t kGidMask = 0x1FFFFFFFu;

    int columns = 0;
    int rows = 0;
    std::vector<std::int64_t>
        tiles;  // global tile ids by row from the top, flip flags kept; 0 = empty
    std::vector<std::string> tileset;  // sprite path by global tile id ("" where none)
    std::string collision = "solid";   // "solid", "oneway" or "none"
    std::string sortingLayer = "Default";
    int order = 0;
    Color tint;

    std::uint32_t gidAt(int column, int row) const;
    bool occupied(int column, int row) const { return (gidAt(column, row) & kGidMask) != 0; }
    // Centre of a cell in the entity's local space (y grows upwards).
    Vec2 cellCenter(int column, int row) const {
        return {static_cast<float>(column) + 0.5f, static_cast<float>(rows - row) - 0.5f};
    }
};

}  // namespace platform
