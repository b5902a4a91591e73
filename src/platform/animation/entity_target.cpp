/*
 * Applies animated values to an entity and its children. Each setter finds the entity by path,
 * then handles built-in names such as position.x, rotation or active directly, and passes other
 * names to setField, which writes a component field through its type information as JSON. Sprites
 * and colour channels end in setField too, aimed at the sprite component. A failed lookup or a
 * refused value goes to report() and the write is dropped, so the other bindings are still
 * applied.
 */
#include "platform/animation/entity_target.h"

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

#include <algorithm>

namespace platform {

namespace {

// Gives 'rotation' of 'arm' for a child, and just 'rotation' when the path is empty.
std::string describe(std::string_view path, std::string_view property) {
    std::string s = "'" + std::string(property) + "'";
    if (!path.empty()) s += " of '" + std::string(path) + "'";
    return s;
}

// The registered operation argument has the same alternatives as an event's.
OperationArgument toOperationArgument(const EventArgument& a) {
    // The return type is spelled out because std::visit needs the same result type for each
    // alternative.
    return std::visit([](const auto& v) -> OperationArgument { return v; }, a);
}

}  // namespace

// The entity and the list are held by reference and must outlive this object. The list belongs to
// the caller, so what was logged is remembered even when a new target is made with the same list.
EntityTarget::EntityTarget(Entity& root, std::string label, std::vector<std::string>& reported)
    : root_(root), label_(std::move(label)), reported_(reported) {}

// Compares the whole text, so the same problem on another path or property is logged separately.
void EntityTarget::report(const std::string& problem) {
    if (std::find(reported_.begin(), reported_.end(), problem) != reported_.end()) return;
    reported_.push_back(problem);
    logLine("Animator " + label_ + ": " + problem);
}

// Null means the problem was already reported, so callers just return. An empty path is the root
// itself and can't fail.
Entity* EntityTarget::find(std::string_view path, std::string_view property) {
    if (path.empty()) return &root_;
    Entity* e = root_.findChild(path);
    if (!e)
        report("cannot animate " + describe(path, property) + ": no child '" + std::string(path) +
               "'");
    return e;
}

void EntityTarget::setFloat(std::string_view path, std::string_view property, float value) {
    Entity* e = find(path, property);
    if (!e) return;
    if (property == "position.x" || property == "position.y") {
        // Position and scale are set as a whole, so the current value is read first to keep the
        // other axis: position.y = 8 on (3, 5) gives (3, 8).
        Vec2 p = e->localPosition();
        (property.back() == 'x' ? p.x : p.y) = value;
        e->setLocalPosition(p);
    } else if (property == "scale.x" || property == "scale.y") {
        Vec2 s = e->localScale();
        (property.back() == 'x' ? s.x : s.y) = value;
        e->setLocalScale(s);
    } else if (property == "rotation") {
        // "color." has 6 characters, so only names with a single letter after it match, and
        // property[6] is that letter. Longer names go to setField.
        e->setLocalRotation(value);
    } else if (property.size() == 7 && property.substr(0, 6) == "color.") {
        setColorChannel(*e, path, property[6], value);
    } else {
        setField(*e, path, property, value);
    }
}

void EntityTarget::setBool(std::string_view path, std::string_view property, bool value) {
    Entity* e = find(path, property);
    if (!e) return;
    if (property == "active") {
        // Written only on a change, so a track that holds its value doesn't call setActive again
        // and again. The enabled flag below is treated the same way.
        if (e->activeSelf() != value) e->setActive(value);
        return;
    }
    // Splits at the first dot, so "Mover.enabled" is the component's own flag, while
    // "Mover.a.enabled" is left to setField as a member of field a.
    std::size_t dot = property.find('.');
    if (property.substr(dot + 1) == "enabled") {
        std::string type(property.substr(0, dot));
        Component* c = e->getComponentByTypeName(type);
        if (!c)
            report("cannot animate " + describe(path, property) + ": no component '" + type + "'");
        else if (c->enabled() != value)
            c->setEnabled(value);
        return;
    }
    setField(*e, path, property, value);
}

void EntityTarget::setSprite(std::string_view path, std::string_view sprite) {
    Entity* e = find(path, "sprite");
    if (e)
        setField(*e, path, std::string(kSpriteComponent) + "." + kSpriteField, std::string(sprite));
}

// The colour is one field, so it is decoded, one channel is replaced and all four are written
// back; the other three keep their current values.
void EntityTarget::setColorChannel(Entity& e, std::string_view path, char channel, float value) {
    std::string property = std::string(kSpriteComponent) + "." + kColorField;
    Component* c = e.getComponentByTypeName(kSpriteComponent);
    const FieldInfo* f = c && c->typeInfo() ? c->typeInfo()->field(kColorField) : nullptr;
    if (!f) {
        report("cannot animate " + describe(path, std::string("color.") + channel) + ": no " +
               property);
        return;
    }
    LoadContext ctx(e.world(), label_);
    Color colour;
    try {
        FieldCodec<Color>::load(f->read(*c), colour, ctx);
    } catch (const ContentError& error) {
        report(error.what());
        return;
    }
    float* target = channel == 'r'   ? &colour.r
                    : channel == 'g' ? &colour.g
                    : channel == 'b' ? &colour.b
                                     : &colour.a;
    *target = value;
    setField(e, path, property, nlohmann::json::array({colour.r, colour.g, colour.b, colour.a}));
}

// "Mover.size.x" splits into component Mover, field size and member x. Without a member the value
// replaces the whole field. With one, the field's current JSON is read, changed in that place and
// loaded back, which keeps its other members.
void EntityTarget::setField(Entity& e, std::string_view path, std::string_view property,
                            const nlohmann::json& value) {
    std::size_t dot = property.find('.');
    std::string type(property.substr(0, dot));
    std::string_view rest = dot == std::string_view::npos ? "" : property.substr(dot + 1);
    std::size_t sub = rest.find('.');
    std::string field(rest.substr(0, sub));
    Component* c = e.getComponentByTypeName(type);
    const FieldInfo* f = c && c->typeInfo() ? c->typeInfo()->field(field) : nullptr;
    if (!f) {
        report("cannot animate " + describe(path, property) + ": no " +
               (c ? "field '" + field + "' in '" + type + "'" : "component '" + type + "'"));
        return;
    }
    nlohmann::json written = value;
    if (sub != std::string_view::npos) {
        // A member of a structured field ("size.x"): change it in the field's current value.
        written = f->read(*c);
        nlohmann::json* node = &written;
        std::string_view members = rest.substr(sub + 1);
        while (true) {
            std::size_t next = members.find('.');
            std::string key(members.substr(0, next));
            // Tested before the step down because operator[] on a JSON object would add a missing
            // key instead of failing. Arrays are refused too, so members are reached by name only.
            if (!node->is_object() || !node->contains(key)) {
                report("cannot animate " + describe(path, property) + ": '" + field +
                       "' has no member '" + key + "'");
                return;
            }
            node = &(*node)[key];
            if (next == std::string_view::npos) break;
            members.remove_prefix(next + 1);
        }
        *node = value;
    }
    LoadContext ctx(e.world(), label_);
    // Set before the load, so the context already says which entity, component and field is being
    // written.
    ctx.where.entity = e.name();
    ctx.where.component = type;
    ctx.where.field = field;
    try {
        f->load(*c, written, ctx);
    } catch (const ContentError& error) {
        report(error.what());
    }
}

// Events carry no path, so the operation is called on the root entity. A result of 0 means nothing
// took the call.
void EntityTarget::fireEvent(std::string_view function, const EventArgument& argument) {
    if (callOperation(root_, function, toOperationArgument(argument)) == 0)
        report("event '" + std::string(function) + "': no component of '" + root_.name() +
               "' has that operation");
}

}  // namespace platform
