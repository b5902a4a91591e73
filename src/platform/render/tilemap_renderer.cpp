/*
 * Resolves the tile ids and the sorting layer name of the sibling Tilemap into sprites and a
 * SortingLayer, and caches both. Sprites load on the first tileSprite call and again when the
 * tileset's length differs from the one last loaded; the layer is looked up again when its name
 * changes. onEnable loads the same paths but lets a ContentError escape, while the later cache
 * fill logs it and leaves that sprite empty.
 */
#include "platform/render/tilemap_renderer.h"

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/tilemap.h"
#include "platform/core/world.h"
#include "platform/render/render_config.h"
#include "platform/render/render_system.h"

namespace platform {

Tilemap* TilemapRenderer::tilemap() const {
    return entity().getComponent<Tilemap>();
}

void TilemapRenderer::loadTileset() {
    Tilemap* map = tilemap();
    // Set before the early returns, so that a missing map or missing content does not cause a new
    // load for each tile drawn.
    loaded_ = true;
    sprites_.clear();
    if (!map) return;
    loadedTileset_ = map->tileset.size();
    sprites_.resize(map->tileset.size());
    if (!world().hasContent()) return;
    for (std::size_t gid = 0; gid < map->tileset.size(); ++gid) {
        if (map->tileset[gid].empty()) continue;
        try {
            sprites_[gid] = loadSprite(world().content(), map->tileset[gid],
                                       {"", entity().name(), "TilemapRenderer", "tileset"});
        } catch (const ContentError& e) {
            // Checked when the map was loaded; a bad tile shows as empty, once reported.
            logLine(e.what());
        }
    }
}

const Sprite& TilemapRenderer::tileSprite(std::uint32_t gid) {
    static const Sprite none;
    Tilemap* map = tilemap();
    if (!loaded_ || (map && map->tileset.size() != loadedTileset_)) loadTileset();
    gid &= Tilemap::kGidMask;
    return gid < sprites_.size() ? sprites_[gid] : none;
}

const SortingLayer& TilemapRenderer::sortingLayer() {
    Tilemap* map = tilemap();
    if (map && map->sortingLayer != layerName_) {
        // The name is remembered even when the lookup fails, so the message is logged once per
        // change of name and not on each call.
        layerName_ = map->sortingLayer;
        World& w = world();
        const RenderConfig& config = renderConfig(w.hasContent() ? &w.content() : nullptr);
        if (!SortingLayer::lookup(config, layerName_, layer_)) {
            logLine(entity().name() + ": tile layer sorting layer '" + layerName_ +
                    "' is not one of " + config.layerList() + "; drawing it in Default");
            layer_ = SortingLayer();
        }
    }
    return layer_;
}

void TilemapRenderer::onEnable() {
    if (world().hasContent() && tilemap()) {
        // Bad tile sprites are content errors while the level is built.
        Tilemap* map = tilemap();
        for (const auto& path : map->tileset)
            if (!path.empty())
                loadSprite(world().content(), path, {"", entity().name(), "Tilemap", "tileset"});
    }
    RenderListed::onEnable();
}

QUIMBY_COMPONENT(TilemapRenderer, t) {
    QUIMBY_FIELDS(t, unlit);
}

}  // namespace platform
