/*
 * Turns watch texts into targets that are checked once and then read every frame, and writes the
 * results as one JSON line per frame. TraceWriter parses its texts through WatchTarget::parse,
 * which fixes the kind, the names and the registry field of each target. From then on writeFrame
 * calls read, which looks the entity or component up again in the world it is given, so a target
 * may come and go during a run and gives null while it is missing. Mistakes in the text are thrown
 * at parse time, while absence in the world is a value.
 */
#include "platform/automation/trace_writer.h"

#include <stdexcept>

#include "platform/core/application.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace platform {

namespace {

// Empty parts are kept: "a..b" gives "a", "", "b", and an empty text gives one empty part, so the
// result has at least one element.
std::vector<std::string> splitDots(const std::string& s) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = s.find('.', start);
        // At the last part dot is npos, and npos - start is still a huge count, which substr cuts
        // to the end of the text.
        parts.push_back(s.substr(start, dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

// Walks down one object level per name. A step that meets a non-object or a missing key ends in
// JSON null instead of throwing, so a null value with members stays null. With no members the
// value comes back whole.
nlohmann::json member(nlohmann::json value, const std::vector<std::string>& members) {
    for (const std::string& m : members) {
        if (!value.is_object() || !value.contains(m)) return nullptr;
        value = value[m];
    }
    return value;
}

// The registered field `fieldName` of `type` and the vector members after it, as a name:
// watch has them.
const FieldInfo* checkedField(const std::string& text, const std::string& typeName,
                              const std::string& fieldName, const std::vector<std::string>& rest,
                              std::vector<std::string>& members) {
    const TypeInfo* type = ComponentRegistry::instance().find(typeName);
    if (!type)
        throw std::runtime_error("watch '" + text + "': unknown component type '" + typeName + "'");
    // The field pointer is kept in the target without owning it, so the registry entry has to
    // outlive the target.
    const FieldInfo* field = type->field(fieldName);
    if (!field)
        throw std::runtime_error("watch '" + text + "': " + typeName + " has no field '" +
                                 fieldName + "'");
    if (!rest.empty() && field->typeName != "vector")
        throw std::runtime_error("watch '" + text + "': only vector fields have members (.x, .y)");
    for (const std::string& m : rest) {
        if (m != "x" && m != "y")
            throw std::runtime_error("watch '" + text + "': vectors have members x and y");
        members.push_back(m);
    }
    return field;
}

}  // namespace

// name:PATH.active, name:PATH.Type.enabled, name:PATH.Type.field[.x|.y]: PATH is an entity's
// name, maybe followed by "/Child/Path" below it; names with a dot cannot be watched this way.
WatchTarget WatchTarget::parseNamed(const std::string& text) {
    // Relies on parse having matched the "name:" prefix, whose five characters are cut off here.
    // For "name:Door/Lock.Collider.size.x" the first dot ends the path "Door/Lock", and the rest
    // splits into "Collider", "size" and "x".
    WatchTarget w;
    w.text_ = text;
    const std::string rest = text.substr(5);
    const std::size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string::npos)
        throw std::runtime_error("watch '" + text +
                                 "': expected name:ENTITY.active or name:ENTITY.Type.field");
    w.entityPath_ = rest.substr(0, dot);
    std::vector<std::string> parts = splitDots(rest.substr(dot + 1));
    // The comma expression sets the kind first and then returns w. "active" counts only as the
    // single part after the path; with more parts it is taken as a type name.
    if (parts.size() == 1 && parts[0] == "active") return w.kind_ = Kind::NamedActive, w;
    if (parts.size() < 2)
        throw std::runtime_error("watch '" + text +
                                 "': expected name:ENTITY.active or name:ENTITY.Type.field");
    w.typeOrTag_ = parts[0];
    // A field registered under the name "enabled" wins over the component's own flag and is read
    // like other fields. An unknown type also falls through, so that checkedField reports it.
    if (parts.size() == 2 && parts[1] == "enabled" &&
        ComponentRegistry::instance().find(parts[0]) &&
        !ComponentRegistry::instance().find(parts[0])->field("enabled"))
        return w.kind_ = Kind::NamedEnabled, w;
    w.field_ = checkedField(text, parts[0], parts[1], {parts.begin() + 2, parts.end()}, w.members_);
    w.kind_ = Kind::NamedField;
    return w;
}

// "Door/Lock/Key" looks up "Door" by name and then asks it for the child "Lock/Key". Without a
// slash, substr(0, npos) is the whole path and the entity itself is the answer. Null if either
// lookup finds nothing.
const Entity* WatchTarget::namedEntity(const World& world) const {
    const std::size_t slash = entityPath_.find('/');
    const Entity* e = world.findByName(entityPath_.substr(0, slash), true);
    if (e && slash != std::string::npos) e = e->findChild(entityPath_.substr(slash + 1));
    return e;
}

// Tries the fixed names first, then the "name:" and "tag:" prefixes, and only then Type.field. The
// prefixes have to come before the general split, which would otherwise take "name:Door" for a
// component type.
WatchTarget WatchTarget::parse(const std::string& text) {
    WatchTarget w;
    w.text_ = text;
    if (text == "scene.name") return w.kind_ = Kind::SceneName, w;
    if (text == "scene.index") return w.kind_ = Kind::SceneIndex, w;
    if (text == "time.timeScale") return w.kind_ = Kind::TimeScale, w;
    if (text == "time.game") return w.kind_ = Kind::GameTime, w;
    if (text == "time.real") return w.kind_ = Kind::RealTime, w;
    if (text == "screen.width") return w.kind_ = Kind::ScreenWidth, w;
    if (text == "screen.height") return w.kind_ = Kind::ScreenHeight, w;
    if (text == "screen.fullscreen") return w.kind_ = Kind::ScreenFullscreen, w;
    if (text == "screen.changes") return w.kind_ = Kind::ScreenChanges, w;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    if (text.rfind("name:", 0) == 0) return parseNamed(text);
    if (text.rfind("tag:", 0) == 0) {
        std::string rest = text.substr(4);
        // The tag ends at the first ".position", so it may hold dots of its own. In
        // "tag:Player.position.x" the dot is at 6, the tag is "Player" and after is "position",
        // "x".
        std::size_t dot = rest.find(".position");
        if (dot == std::string::npos || dot == 0)
            throw std::runtime_error("watch '" + text + "': expected tag:NAME.position");
        std::vector<std::string> after = splitDots(rest.substr(dot + 1));  // "position", maybe "x"
        if (after.size() > 2 || (after.size() == 2 && after[1] != "x" && after[1] != "y"))
            throw std::runtime_error("watch '" + text +
                                     "': expected tag:NAME.position, .position.x or .position.y");
        w.kind_ = Kind::TagPosition;
        w.typeOrTag_ = rest.substr(0, dot);
        // Drops "position" itself and keeps the optional x or y; the range is valid because
        // splitDots returns at least one part.
        w.members_.assign(after.begin() + 1, after.end());
        return w;
    }
    std::vector<std::string> parts = splitDots(text);
    if (parts.size() < 2) throw std::runtime_error("watch '" + text + "': expected Type.field");
    const TypeInfo* type = ComponentRegistry::instance().find(parts[0]);
    if (!type)
        throw std::runtime_error("watch '" + text + "': unknown component type '" + parts[0] + "'");
    // The same checks as checkedField, on the parts of a text without an entity path.
    w.field_ = type->field(parts[1]);
    if (!w.field_)
        throw std::runtime_error("watch '" + text + "': " + parts[0] + " has no field '" +
                                 parts[1] + "'");
    if (parts.size() > 2 && w.field_->typeName != "vector")
        throw std::runtime_error("watch '" + text + "': only vector fields have members (.x, .y)");
    for (std::size_t i = 2; i < parts.size(); ++i) {
        if (parts[i] != "x" && parts[i] != "y")
            throw std::runtime_error("watch '" + text + "': vectors have members x and y");
        w.members_.push_back(parts[i]);
    }
    w.kind_ = Kind::Field;
    w.typeOrTag_ = parts[0];
    return w;
}

// Targets hold names and not entity or component pointers, so nothing here dangles when the world
// destroys an object between frames.
nlohmann::json WatchTarget::read(const World& world) const {
    switch (kind_) {
        case Kind::SceneName:
            return world.activeScene().name;
        case Kind::SceneIndex:
            return world.activeScene().buildIndex;
        case Kind::TimeScale:
            return world.time().timeScale;
        case Kind::GameTime:
            return world.time().gameTime();
        case Kind::RealTime:
            return world.time().realTime();
        case Kind::ScreenWidth:
            return application().requestedWidth;
        case Kind::ScreenHeight:
            return application().requestedHeight;
        case Kind::ScreenFullscreen:
            return application().requestedFullscreen;
        case Kind::ScreenChanges:
            return application().resolutionRevision;
        case Kind::TagPosition: {
            Entity* e = world.findWithTag(typeOrTag_);
            if (!e) return nullptr;
            Vec2 p = e->position();
            // Builds an object with x and y so that member can pick one coordinate in the same way
            // as for a vector field. Without members the whole object is returned.
            return member({{"x", p.x}, {"y", p.y}}, members_);
        }
        case Kind::Field: {
            // With several components of the type, the one this lookup returns is the one watched;
            // the name: form picks a particular entity.
            Component* c = world.findFirstByTypeName(typeOrTag_);
            if (!c) return nullptr;
            return member(field_->read(*c), members_);
        }
        case Kind::NamedActive: {
            const Entity* e = namedEntity(world);
            if (!e) return nullptr;
            return e->activeSelf();
        }
        // Both kinds share the lookup, and a missing entity and a missing component both read as
        // null. Only NamedField may touch field_, which stays null for NamedEnabled.
        case Kind::NamedEnabled:
        case Kind::NamedField: {
            const Entity* e = namedEntity(world);
            const Component* c = e ? e->getComponentByTypeName(typeOrTag_) : nullptr;
            if (!c) return nullptr;
            if (kind_ == Kind::NamedEnabled) return c->enabled();
            return member(field_->read(*c), members_);
        }
    }
    return nullptr;
}

// The watch texts are parsed before the file is opened, because opening truncates it: a mistyped
// watch throws while an earlier trace is still intact.
TraceWriter::TraceWriter(const std::string& path, const std::vector<std::string>& watch)
    : path_(path) {
    for (const auto& w : watch) targets_.push_back(WatchTarget::parse(w));
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) throw std::runtime_error(path + ": cannot create trace file");
}

void TraceWriter::writeFrame(const World& world) {
    // ordered_json keeps the insertion order, so the keys of each line follow the order of the
    // watch list. A text listed twice shares one key and appears once.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& t : targets_) values[t.text()] = t.read(world);
    nlohmann::ordered_json line;
    line["frame"] = world.time().frameCount();
    line["t"] = world.time().realTime();
    line["scene"] = world.activeScene().name;
    line["v"] = values;
    // Flushed every frame, so that the file can be followed while the game runs.
    out_ << line.dump() << '\n' << std::flush;
    // Checked after the flush, so a failed write such as a full disk shows up in the frame where
    // it happens.
    if (!out_) throw std::runtime_error(path_ + ": cannot write trace file");
}

}  // namespace platform
