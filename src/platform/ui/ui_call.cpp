/*
 * Loads widget calls from JSON, checks them against their targets and runs them. Loading has two
 * stages: the shape of the object is checked at once, while the target id is resolved later and
 * the operation or field is then looked up on it. When run, a call takes one of three paths: it
 * sets a field, calls an operation on one component, or calls it by name on the whole entity. A
 * target or field that is gone by then is logged, and the calls after it still run.
 */
#include "platform/ui/ui_call.h"

#include <set>

#include "platform/core/field_codec.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace platform {
namespace {

// A value holding none of the four types becomes null.
nlohmann::json argumentToJson(const OperationArgument& a) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return nullptr;
}

// "Type.field" split at its first dot; false when either part is empty.
bool splitField(const std::string& path, std::string& type, std::string& field) {
    // "AudioSource.volume" gives "AudioSource" and "volume"; ".volume" and "AudioSource." are
    // refused.
    size_t dot = path.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == path.size()) return false;
    type = path.substr(0, dot);
    field = path.substr(dot + 1);
    return true;
}

// Builds the "Type.operation" list that checkCall puts in its message, so the author of the
// content sees which names would work.
std::string operationsOf(const Entity& e) {
    std::string names;
    for (const auto& c : e.components()) {
        if (!c->typeInfo()) continue;
        for (const auto& op : c->typeInfo()->operations)
            names += (names.empty() ? "" : ", ") + c->typeName() + "." + op.name;
    }
    return names.empty() ? "none" : names;
}

// Checks a call against its resolved target; "" when it can be made.
std::string checkCall(const UiCall& call, Entity& entity, Component* component) {
    if (!call.operation.empty()) {
        if (component) {
            if (component->typeInfo() && component->typeInfo()->operation(call.operation))
                return "";
            return "component " + component->typeName() + " has no operation '" + call.operation +
                   "'";
        }
        // Without a component target, one component that has the operation is enough.
        for (const auto& c : entity.components())
            if (c->typeInfo() && c->typeInfo()->operation(call.operation)) return "";
        return "'" + entity.name() + "' has no operation '" + call.operation +
               "' (its operations: " + operationsOf(entity) + ")";
    }
    std::string type, field;
    splitField(call.field, type, field);
    Component* c = component ? component : entity.getComponentByTypeName(type);
    // The type name is compared even when the component came from the target id, so an id that
    // names a Slider cannot be used with "Toggle.isOn".
    if (!c || c->typeName() != type) return "'" + entity.name() + "' has no component " + type;
    if (!c->typeInfo()->field(field)) return "component " + type + " has no field '" + field + "'";
    return "";
}

void setField(const UiCall& call, Entity& entity, Component* component,
              const OperationArgument& value, const Component& source, const char* listName) {
    std::string type, field;
    splitField(call.field, type, field);
    Component* c = component ? component : entity.getComponentByTypeName(type);
    // Looked up again on each call, because components can go away after checkCall accepted them.
    const FieldInfo* info = c && c->typeInfo() ? c->typeInfo()->field(field) : nullptr;
    if (!info) {
        logLine("ui: " + source.entity().name() + " " + listName + ": '" + entity.name() +
                "' has no field " + call.field);
        return;
    }
    LoadContext ctx(entity.world(), "widget call");
    ctx.where = {"widget call", entity.name(), type, field};
    try {
        // Passing the value as JSON lets the field's own loader convert and check it. A
        // ContentError from it is logged here, so it does not stop the remaining calls.
        info->load(*c, argumentToJson(value), ctx);
    } catch (const ContentError& e) {
        logLine("ui: " + source.entity().name() + " " + listName + ": " + e.what());
    }
}

}  // namespace

void invokeCalls(const std::vector<UiCall>& calls, const OperationArgument& value,
                 const Component& source, const char* listName) {
    // Copy: a call may change the widget that owns the list.
    std::vector<UiCall> pending = calls;
    for (const UiCall& call : pending) {
        Entity* entity = call.target.get();
        Component* component = call.component.get();
        // A null component can mean that the call is for the entity or that the component was
        // destroyed, and componentTarget tells the two apart. Without it, a call to a destroyed
        // component would go to the entity's other components.
        if (!entity || (call.componentTarget && !component)) {
            logLine("ui: " + source.entity().name() + " " + listName +
                    ": the target of a call is gone (" + call.operation + call.field + ")");
            continue;
        }
        // A slider moved to 0.7 passes 0.7, but a call with its own argument 2 passes 2 on every
        // change.
        const OperationArgument& arg = call.hasArgument ? call.argument : value;
        if (!call.field.empty()) {
            setField(call, *entity, component, arg, source, listName);
            continue;
        }
        if (component) {
            const OperationInfo* op =
                component->typeInfo() ? component->typeInfo()->operation(call.operation) : nullptr;
            if (op) op->call(*component, arg);
            continue;
        }
        if (callOperation(*entity, call.operation, arg) == 0)
            logLine("ui: " + source.entity().name() + " " + listName + ": '" + entity->name() +
                    "' has no operation '" + call.operation + "'");
    }
}

UiCall operationCall(Entity& target, std::string operation) {
    UiCall call;
    call.target = &target;
    call.operation = std::move(operation);
    return call;
}

UiCall operationCall(Entity& target, std::string operation, OperationArgument argument) {
    UiCall call = operationCall(target, std::move(operation));
    // Has to be set along with the argument, since invokeCalls looks only at this flag to choose
    // between it and the widget's value.
    call.hasArgument = true;
    call.argument = std::move(argument);
    return call;
}

void FieldCodec<UiCall>::load(const nlohmann::json& v, UiCall& out, LoadContext& ctx) {
    static const std::set<std::string> keys = {"target", "operation", "field", "argument",
                                               "comment"};
    if (!v.is_object())
        ctx.fail(
            "a call is an object {\"target\": id, \"operation\": name} or {\"target\": id, "
            "\"field\": \"Type.field\"}, found " +
            describeJsonType(v));
    // Refusing unknown keys catches a misspelt "argument", which would otherwise silently pass the
    // widget's value. "comment" is accepted but not stored.
    for (const auto& [key, value] : v.items())
        if (!keys.count(key)) ctx.fail("unknown key '" + key + "' in a call");
    // Clears what an earlier load may have left in out, such as an argument this object does not
    // have.
    out = UiCall{};
    if (!v.contains("target") || !v["target"].is_string())
        ctx.fail("a call needs \"target\": the id of an entity or component of the scene");
    bool hasOp = v.contains("operation"), hasField = v.contains("field");
    // Equal flags mean that both keys or neither are there.
    if (hasOp == hasField) ctx.fail("a call needs exactly one of \"operation\" and \"field\"");
    const nlohmann::json& name = hasOp ? v["operation"] : v["field"];
    if (!name.is_string() || name.get<std::string>().empty())
        ctx.fail(std::string("\"") + (hasOp ? "operation" : "field") + "\" must be a name");
    if (hasOp) out.operation = name.get<std::string>();
    std::string type, field;
    if (hasField) {
        out.field = name.get<std::string>();
        if (!splitField(out.field, type, field))
            ctx.fail("\"field\" must be \"Type.field\", not '" + out.field + "'");
    }
    if (v.contains("argument")) {
        const nlohmann::json& a = v["argument"];
        if (!a.is_boolean() && !a.is_number() && !a.is_string())
            ctx.fail("\"argument\" must be a bool, a number or a string, found " +
                     describeJsonType(a));
        out.hasArgument = true;
        out.argument = operationArgumentFromJson(a);
    }
    UiCall* target = &out;
    std::string id = v["target"].get<std::string>();
    // Copied, because ctx.where may name another place by the time the id is resolved.
    ContentLocation where = ctx.where;
    // The callback writes through a pointer to out, so the call must stay at the same address
    // until the ids are resolved; moving it, as a growing vector does, would leave the pointer
    // dangling.
    ctx.resolveLater(id, [target, where, id](Entity* e, Component* c) {
        // An id that names a component comes without an entity, so its owner is used. For an
        // entity id c is null, which leaves componentTarget false.
        Entity& entity = e ? *e : c->entity();
        target->target = &entity;
        target->component = c;
        target->componentTarget = c != nullptr;
        std::string problem = checkCall(*target, entity, c);
        if (!problem.empty()) throwContentError(where, "call on '" + id + "': " + problem);
    });
}

// Writes only the parts in use; a target that no longer exists becomes null.
nlohmann::json FieldCodec<UiCall>::save(const UiCall& call) {
    nlohmann::json j;
    Entity* e = call.target.get();
    j["target"] = e ? nlohmann::json(e->name()) : nlohmann::json(nullptr);
    if (!call.operation.empty()) j["operation"] = call.operation;
    if (!call.field.empty()) j["field"] = call.field;
    if (call.hasArgument) j["argument"] = argumentToJson(call.argument);
    return j;
}

}  // namespace platform
