#pragma once
// Writes an animator's output to its entity: transform and colour channels, active flags,
// component flags and fields (through the reflection registry), sprites, and events as
// operations called by name. Problems (a missing child, component or field) are logged once
// per animator and skipped, so one broken binding does not stop the game.
#include "platform/animation/animation_target.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace platform {

class Entity;

class EntityTarget : public AnimationTarget {
  public:
    // `label` names the animator in log lines; `reported` remembers what was logged.
    EntityTarget(Entity& root, std::string label, std::vector<std::string>& reported);

    void setFloat(std::string_view path, std::string_view property, float value) override;
    void setBool(std::string_view path, std::string_view property, bool value) override;
    void setSprite(std::string_view path, std::string_view sprite) override;
    void fireEvent(std::string_view function, const EventArgument& argument) override;

    // The component type and fields that sprites and colour channels go to.
    static constexpr const char* kSpriteComponent = "SpriteRenderer";
    static constexpr const char* kSpriteField = "sprite";
    static constexpr const char* kColorField = "color";

  private:
    Entity* find(std::string_view path, std::string_view property);
    void setColorChannel(Entity& e, std::string_view path, char channel, float value);
    // "Component.field" or "Component.field.sub" (a member of a vector or object field).
    void setField(Entity& e, std::string_view path, std::string_view property,
                  const nlohmann::json& value);
    void report(const std::string& problem);

    Entity& root_;
    std::string label_;
    std::vector<std::string>& reported_;
};

}  // namespace platform
