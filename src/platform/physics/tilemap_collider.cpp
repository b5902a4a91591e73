/*
 * Turns the sibling Tilemap into box shapes. rectangles() picks the merge that suits the layer's
 * collision mode, localShapes() converts those cells to corners, and bounds() encloses the corners
 * in world space. Nothing is cached here: each call reads the tiles afresh. geometryKey() holds
 * sizes and a revision number instead of the tiles themselves.
 */
#include "platform/physics/tilemap_collider.h"

#include <algorithm>

#include "platform/core/entity.h"
#include "platform/core/tilemap.h"
#include "platform/physics/collider_fields.h"

namespace platform {

const Tilemap* TilemapCollider::tilemap() const {
    return entity().getComponent<Tilemap>();
}

bool TilemapCollider::isOneWay() const {
    const Tilemap* map = tilemap();
    // The collider's own flag makes a layer one-way too, but the shapes follow the map's mode
    // alone, so a "solid" layer keeps its full boxes.
    return oneWay || (map && map->collision == "oneway");
}

std::vector<TileRect> TilemapCollider::rectangles() const {
    const Tilemap* map = tilemap();
    // Any mode other than "none" and "oneway" is merged as solid.
    if (!map || map->collision == "none") return {};
    auto occupied = [map](int c, int r) { return map->occupied(c, r); };
    if (map->collision == "oneway") return topSurfaceRuns(map->columns, map->rows, occupied);
    return mergeSolidCells(map->columns, map->rows, occupied);
}

void TilemapCollider::localShapes(std::vector<LocalShape>& out) const {
    const Tilemap* map = tilemap();
    if (!map) return;
    bool strips = map->collision == "oneway";
    // The upper limit of one cell height keeps a strip within its own row.
    float thickness = std::clamp(oneWayThickness.get(), 0.01f, 1.0f);
    for (const TileRect& r : rectangles()) {
        // Cell centres give the corners, so this stays in step with how the Tilemap places tiles.
        Vec2 topLeft = map->cellCenter(r.column, r.row) + Vec2{-0.5f, 0.5f} + offset;
        // The last cell is included, hence the -1: column 2 with 3 columns takes its right edge
        // from cell 4.
        Vec2 bottomRight = map->cellCenter(r.column + r.columns - 1, r.row + r.rows - 1) +
                           Vec2{0.5f, -0.5f} + offset;
        // Strips hang from the surface: a top at 3 with thickness 0.25 ends at 2.75.
        if (strips) bottomRight.y = topLeft.y - thickness;
        LocalShape box;
        // Counter-clockwise from the bottom left.
        box.points = {{topLeft.x, bottomRight.y}, bottomRight, {bottomRight.x, topLeft.y}, topLeft};
        out.push_back(std::move(box));
    }
}

Bounds TilemapCollider::bounds() const {
    std::vector<LocalShape> shapes;
    localShapes(shapes);
    Transform2D w = entity().worldTransform();
    if (shapes.empty()) return {w.position, {}};
    Vec2 lo = w.apply(shapes[0].points[0]), hi = lo;
    for (const auto& s : shapes)
        for (Vec2 p : s.points) {
            // Every corner is transformed, since a rotated map can have its extremes at any of
            // them.
            Vec2 q = w.apply(p);
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
        }
    return Bounds::fromMinMax(lo, hi);
}

void TilemapCollider::geometryKey(std::vector<float>& key) const {
    const Tilemap* map = tilemap();
    // Replacing one tile by another leaves the sizes below unchanged, so only revision_, raised by
    // rebuild(), makes the key differ.
    key.insert(key.end(), {offset.x, offset.y, oneWayThickness, static_cast<float>(revision_)});
    if (!map) return;
    float mode = map->collision == "oneway" ? 1.0f : map->collision == "none" ? 2.0f : 0.0f;
    key.insert(key.end(), {static_cast<float>(map->columns), static_cast<float>(map->rows), mode,
                           static_cast<float>(map->tiles.size())});
}

std::string TilemapCollider::shapeProblem() const {
    if (!tilemap()) return "needs a Tilemap component on the same entity";
    return "";
}

QUIMBY_COMPONENT(TilemapCollider, t) {
    describeColliderFields(t);
    QUIMBY_FIELDS(t, oneWayThickness);
}

}  // namespace platform
