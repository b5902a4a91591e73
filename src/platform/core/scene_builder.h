#pragma once
// Builds entities from content documents: scenes (JSON or Tiled maps) and template instances.
// Components are made with their fields set and references resolved; their creation step is
// left to the caller (World::awaken), so that a whole scene is built before any of it runs.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace platform {

class World;
class Entity;
class Component;
struct TemplateAsset;

std::vector<Component*> buildSceneDocument(World& world, const nlohmann::json& document,
                                           const std::string& file);

Entity* buildTemplateInstance(World& world, const TemplateAsset& prefab, Vec2 position,
                              Entity* parent, std::vector<Component*>& created);

}  // namespace platform
