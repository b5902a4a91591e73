#pragma once
// Tiled 1.8 JSON maps (.tmj) as scenes. Tile layers become Tilemap entities (plus the
// TilemapRenderer and TilemapCollider components where those modules are linked); objects
// become template instances whose custom properties "Component.field" override fields.
// See docs/content-format.md for the conventions.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// Reads content documents for the converter (external tilesets, templates it peeks into).
using DocumentLookup =
    std::function<std::shared_ptr<const nlohmann::json>(const std::string& contentPath)>;

// Converts a parsed .tmj map at content path `file` into a scene document. Throws ContentError.
nlohmann::json tiledMapToScene(const nlohmann::json& map, const std::string& file,
                               const DocumentLookup& lookup = {});

}  // namespace platform
