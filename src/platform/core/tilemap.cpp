/*
 * Looks up single cells of a tile grid and lists the component's fields.
 */
#include "platform/core/tilemap.h"

#include "platform/core/registry.h"

namespace platform {

std::uint32_t Tilemap::gidAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns || row >= rows) return 0;
    std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                    static_cast<std::size_t>(column);
    // A short tiles array reads as empty; flip bits survive the cast, so 0x80000005 stays as is.
    return i < tiles.size() ? static_cast<std::uint32_t>(tiles[i]) : 0;
}

QUIMBY_COMPONENT(Tilemap, t) {
    QUIMBY_FIELDS(t, columns, rows, tiles, tileset, collision, sortingLayer, order, tint);
}

}  // namespace platform
