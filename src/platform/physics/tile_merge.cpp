/*
 * Scans a cell grid in reading order and covers it with rectangles, asking the caller's test about
 * each cell. Solid merging remembers which cells are taken, so its rectangles never overlap;
 * surface runs need no such memory, as they never leave their row.
 */
#include "platform/physics/tile_merge.h"

namespace platform {

std::vector<TileRect> mergeSolidCells(int columns, int rows, const CellTest& occupied) {
    std::vector<TileRect> out;
    if (columns <= 0 || rows <= 0) return out;
    // Holds char rather than bool because at() returns a reference to the element.
    std::vector<char> used(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
    auto at = [&](int c, int r) -> char& {
        return used[static_cast<std::size_t>(r) * columns + c];
    };
    auto freeCell = [&](int c, int r) { return !at(c, r) && occupied(c, r); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (!freeCell(c, r)) continue;
            int width = 1;
            while (c + width < columns && freeCell(c + width, r)) ++width;
            int height = 1;
            // A lower row must be free across the full width. With three cells above two, the
            // result is {0,0,3,1} and then {0,1,2,1}.
            for (; r + height < rows; ++height) {
                bool whole = true;
                for (int k = 0; k < width && whole; ++k) whole = freeCell(c + k, r + height);
                if (!whole) break;
            }
            for (int dr = 0; dr < height; ++dr)
                for (int dc = 0; dc < width; ++dc) at(c + dc, r + dr) = 1;
            out.push_back({c, r, width, height});
        }
    return out;
}

std::vector<TileRect> topSurfaceRuns(int columns, int rows, const CellTest& occupied) {
    std::vector<TileRect> out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns;) {
            auto surface = [&](int cc) {
                // Row 0 has nothing above it, so its occupied cells all count as surface.
                return occupied(cc, r) && !(r > 0 && occupied(cc, r - 1));
            };
            if (!surface(c)) {
                ++c;
                continue;
            }
            int width = 1;
            while (c + width < columns && surface(c + width)) ++width;
            out.push_back({c, r, width, 1});
            c += width;
        }
    return out;
}

}  // namespace platform
