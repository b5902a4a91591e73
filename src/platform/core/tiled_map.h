#pragma once
// Tiled 1.8 JSON maps (.tmj) as scenes. Tile layers become Tilemap entities (plus the
// TilemapRenderer and TilemapCollider components where those modules are linked); objects
// become template instances whose custom properties "Component.field" override fields.
// See docs/content-format.md for the conventions.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// Reads content documents for the converter (external tilesets, templates it peeks into).
using DocumentLookup =
    std::function<std::shared_ptr<const nlohmann::json>(const std::string& contentPath)>;

// The cells of one tile layer, read straight from the map into the form the layer's Tilemap
// keeps: a level's tiles never pass through a JSON document of their own.
struct TiledLayerCells {
    std::size_t entity = 0;           // index of the layer's entity in the scene's "entities"
    std::vector<std::int64_t> tiles;  // Tilemap::tiles
};

// A map as a scene document whose Tilemaps have no "tiles" yet, plus those: the scene builder
// puts them into the Tilemaps it made from the document.
struct TiledScene {
    nlohmann::json scene;
    std::vector<TiledLayerCells> layers;
};

// Reads a parsed .tmj map at content path `file`. Throws ContentError.
TiledScene readTiledMap(const nlohmann::json& map, const std::string& file,
                        const DocumentLookup& lookup = {});

// The same map as one scene document, tiles included (tests, tools).
nlohmann::json tiledMapToScene(const nlohmann::json& map, const std::string& file,
                               const DocumentLookup& lookup = {});

}  // namespace platform
