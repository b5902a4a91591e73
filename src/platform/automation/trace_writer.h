#pragma once
// The --trace file: one JSON object per frame with the --watch values,
//   {"frame":N,"t":REAL_SECONDS,"scene":"NAME","v":{"WATCHED":VALUE,...}}
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class Entity;
class World;
struct TypeInfo;
struct FieldInfo;

// One --watch item, checked against the component registry when it is made.
class WatchTarget {
  public:
    // Throws std::runtime_error for an unknown type, field or form.
    static WatchTarget parse(const std::string& text);
    const std::string& text() const { return text_; }
    // The value in this frame; null when the target does not exist.
    nlohmann::json read(const World& world) const;

  private:
    enum class Kind {
        Field,
        TagPosition,
        SceneName,
        SceneIndex,
        TimeScale,
        GameTime,
        RealTime,
        ScreenWidth,  // the resolution and full screen the game asked for (also headless)
        ScreenHeight,
        ScreenFullscreen,
        ScreenChanges,
        NamedActive,   // name:PATH.active
        NamedEnabled,  // name:PATH.Type.enabled
        NamedField     // name:PATH.Type.field
    };
    static WatchTarget parseNamed(const std::string& text);
    const Entity* namedEntity(const World& world) const;
    Kind kind_ = Kind::Field;
    std::string text_;
    std::string typeOrTag_;
    std::string entityPath_;  // name:PATH, its first name and the path of children below it
    const FieldInfo* field_ = nullptr;
    std::vector<std::string> members_;  // ".x" and the like after the field
};

class TraceWriter {
  public:
    TraceWriter(const std::string& path, const std::vector<std::string>& watch);
    void writeFrame(const World& world);

  private:
    std::ofstream out_;
    std::string path_;
    std::vector<WatchTarget> targets_;
};

}  // namespace platform
