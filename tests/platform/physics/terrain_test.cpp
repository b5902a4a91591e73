// Terrain from tile layers: merged rectangles and one-way strips.
#include <gtest/gtest.h>

#include "case_names.h"
#include "physics_test_util.h"
#include "platform/core/tilemap.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/tile_merge.h"
#include "platform/physics/tilemap_collider.h"

namespace physics_test {
namespace {

using platform::TileRect;

// Rows from the top; '#' is a tile.
using Grid = std::vector<std::string>;

// The returned test keeps a reference to the grid, so the grid must outlive it. It takes column
// then row, while the strings are indexed row first, and it does no bounds check: callers must
// stay inside the grid.
platform::CellTest cells(const Grid& g) {
    return [&g](int c, int r) {
        return g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#';
    };
}

struct MergeCase {
    const char* name;
    Grid grid;
    std::size_t solidRects;
    std::size_t surfaceRuns;
};

class TileMerge : public ::testing::TestWithParam<MergeCase> {};

// Checks the rectangle count and then the coverage cell by cell, since either alone could pass on
// a wrong result: the right number of rectangles may still overlap or miss a tile.
TEST_P(TileMerge, CoversEveryTileOnceWithFewRectangles) {
    const MergeCase& c = GetParam();
    const int rows = static_cast<int>(c.grid.size());
    // The first row sets the width, so a grid needs at least one row and rows of equal length.
    const int columns = static_cast<int>(c.grid[0].size());
    std::vector<TileRect> rects = platform::mergeSolidCells(columns, rows, cells(c.grid));
    EXPECT_EQ(rects.size(), c.solidRects);
    // Counts how many rectangles lie on each cell, row by row. An overlap shows up as 2, a missed
    // tile as 0, and a rectangle spilling over a gap as 1 where 0 is expected.
    std::vector<int> covered(static_cast<std::size_t>(rows * columns), 0);
    for (const TileRect& r : rects)
        for (int y = r.row; y < r.row + r.rows; ++y)
            for (int x = r.column; x < r.column + r.columns; ++x)
                ++covered[static_cast<std::size_t>(y * columns + x)];
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            EXPECT_EQ(covered[static_cast<std::size_t>(y * columns + x)],
                      cells(c.grid)(x, y) ? 1 : 0)
                << "cell " << x << "," << y;

    std::vector<TileRect> runs = platform::topSurfaceRuns(columns, rows, cells(c.grid));
    EXPECT_EQ(runs.size(), c.surfaceRuns);
    for (const TileRect& r : runs) {
        EXPECT_EQ(r.rows, 1);
        for (int x = r.column; x < r.column + r.columns; ++x) {
            EXPECT_TRUE(cells(c.grid)(x, r.row));
            // Row 0 has nothing above it and counts as a surface. Testing that first also keeps
            // row -1 from being read.
            EXPECT_TRUE(r.row == 0 || !cells(c.grid)(x, r.row - 1)) << "not a top surface";
        }
    }
}

// In Overhang the hollow middle splits the solid part into top, two side posts and bottom, four
// rectangles. It has two surfaces: the whole top row, and columns 1 to 4 of the bottom row, where
// there is air above. Checker has no two tiles sharing a side, so its six tiles stay six of each.
INSTANTIATE_TEST_SUITE_P(
    All, TileMerge,
    ::testing::Values(MergeCase{"Empty", {"....", "...."}, 0, 0},
                      MergeCase{"FullBlock", {"##########", "##########", "##########"}, 1, 1},
                      MergeCase{"GroundWithAGap", {"..........", "####..####", "####..####"}, 2, 2},
                      MergeCase{"Step", {"......##", "....####", "########"}, 3, 3},
                      MergeCase{"Checker", {"#.#.", ".#.#", "#.#."}, 6, 6},
                      MergeCase{"Overhang", {"######", "#....#", "######"}, 4, 2}),
    testsupport::caseNames([](const MergeCase& c) { return c.name; }));

// Writes the grid into the map row by row from the top, 1 for a tile and 0 for an empty cell.
// `collision` picks the kind of terrain; the tests here use "solid" and "oneway".
platform::Entity* tileLayer(PhysicsWorld& w, const Grid& g, const std::string& collision) {
    platform::Entity* e = w.world.createEntity("Tiles");
    auto* map = e->addComponent<platform::Tilemap>();
    map->rows = static_cast<int>(g.size());
    map->columns = static_cast<int>(g[0].size());
    for (const std::string& row : g)
        for (char ch : row) map->tiles.push_back(ch == '#' ? 1 : 0);
    map->collision = collision;
    e->addComponent<platform::TilemapCollider>();
    return e;
}

TEST(TilemapCollider, SolidLayersBecomeFewStaticBoxes) {
    PhysicsWorld w;
    platform::Entity* tiles = tileLayer(w, {"..........", "####..####", "####..####"}, "solid");
    w.steps(1);
    const auto& slots = w.physics.scene().colliders();
    ASSERT_EQ(slots.size(), 1u);
    // One collider holds both pieces of ground, columns 0 to 3 and 6 to 9, as separate fixtures:
    // 16 tiles become two boxes.
    EXPECT_EQ(slots[0]->fixtures.size(), 2u);
    // The top of the ground is at y = 2 (row 1 of 3 from the top); the gap lets the ray fall.
    platform::RaycastHit hit = w.physics.raycast({1, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit.hit());
    EXPECT_EQ(hit.collider, tiles->getComponent<platform::TilemapCollider>());
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    // The gap is columns 4 and 5, x from 4 to 6, so this ray goes down its middle.
    EXPECT_FALSE(w.physics.raycast({5, 5}, {0, -1}, 10).hit());
}

TEST(TilemapCollider, OneWayLayersHoldFromAboveAndSaySo) {
    PhysicsWorld w;
    tileLayer(w, {"######", "......", "......"}, "oneway");
    auto* box = w.box("Box", {3, -1}, {0.8f, 0.8f}, BodyType::Dynamic);
    // At 11 units per second the box rises about 11² / (2 * 9.81) = 6.2 units, from -1 to a little
    // over 5, which clears the strip with room to come back down on it.
    bodyOf(box).velocity = {0, 11};  // jumps up through the strip, then lands on it
    bodyOf(box).freezeRotation = true;
    w.steps(150);
    // The strip's top is at y = 3, the top of the highest of three rows, and the box's half height
    // is 0.4.
    EXPECT_NEAR(box->position().y, 3.4f, 0.02f);
    // One enter for the whole flight: passing up through the strip is not told as a collision, and
    // the landing is.
    EXPECT_EQ(recorderOf(box).changes(), std::vector<std::string>{"collision enter Tiles"});
    EXPECT_TRUE(recorderOf(box).lastCollision.otherIsOneWay);
}

}  // namespace
}  // namespace physics_test
