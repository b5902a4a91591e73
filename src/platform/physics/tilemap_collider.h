#pragma once
// Terrain for a tile layer: reads the sibling Tilemap and builds a few merged static boxes
// ("solid" layers) or thin strips along the top of each surface ("oneway" layers). Tiles are
// read when the collider is enabled; call rebuild() after changing them.
#include "platform/physics/collider.h"
#include "platform/physics/tile_merge.h"

namespace platform {

class Tilemap;

class TilemapCollider : public Collider {
  public:
    ColliderSetting<float> oneWayThickness = 0.25f;  // height of the strips of one-way layers

    // The rectangles in cells, as built from the tiles now.
    std::vector<TileRect> rectangles() const;
    // Builds the shapes again from the Tilemap (after its tiles were changed).
    void rebuild() {
        ++revision_;
        ++colliderSettingWrites;
    }

    bool isOneWay() const override;
    Bounds bounds() const override;
    void localShapes(std::vector<LocalShape>& out) const override;
    void geometryKey(std::vector<float>& key) const override;
    std::string shapeProblem() const override;

  private:
    const Tilemap* tilemap() const;
    int revision_ = 0;
};

}  // namespace platform
