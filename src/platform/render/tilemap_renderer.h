#pragma once
// Draws the sibling Tilemap: one sprite per cell (from the tileset by global tile id), filling
// its one-unit cell, with the Tiled flip flags, the map's tint, sorting layer and order. Only
// the cells inside the view are visited.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/render_listed.h"
#include "platform/render/sorting_layer.h"
#include "platform/render/sprite.h"

namespace platform {

class Tilemap;

class TilemapRenderer : public RenderListed<TilemapRenderer> {
  public:
    bool unlit = false;

    Tilemap* tilemap() const;
    // The sprite of a global tile id (flip flags removed); empty when there is none.
    const Sprite& tileSprite(std::uint32_t gid);
    const SortingLayer& sortingLayer();

    void onEnable() override;

  private:
    void loadTileset();

    std::vector<Sprite> sprites_;
    std::size_t loadedTileset_ = 0;
    bool loaded_ = false;
    SortingLayer layer_;
    std::string layerName_;
};

}  // namespace platform
