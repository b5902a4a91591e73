#pragma once
// Turns a grid of occupied cells into few rectangles, so terrain is a handful of static boxes
// instead of one per tile. Cells are (column, row) with row 0 at the top.
#include <functional>
#include <vector>

namespace platform {

struct TileRect {
    int column = 0;  // left cell
    int row = 0;     // top cell
    int columns = 1;
    int rows = 1;
    bool operator==(const TileRect&) const = default;
};

using CellTest = std::function<bool(int column, int row)>;

// Greedy: each rectangle starts at the first free occupied cell in reading order, grows right
// as far as the run goes, then down while the rows below hold the same run.
std::vector<TileRect> mergeSolidCells(int columns, int rows, const CellTest& occupied);
// For one-way terrain: the runs of occupied cells whose cell above is free (the surfaces that
// can be landed on), one single-row rectangle per run.
std::vector<TileRect> topSurfaceRuns(int columns, int rows, const CellTest& occupied);

}  // namespace platform
