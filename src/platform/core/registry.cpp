/*
 * Stores the description of each registered component type and looks it up by name or by C++ type.
 * The name map owns the descriptions and the type map only points at them. Registration inserts a
 * description first and fills in its fields and operations afterwards, through the reference that
 * insert returns. Scene loading then uses the fields, and callOperation uses the operations to
 * turn a name into calls on an entity's components.
 */
#include "platform/core/registry.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/entity.h"

namespace platform {

namespace detail {
std::string describeRange(double low, double high) {
    auto text = [](double v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", v);
        return std::string(buffer);
    };
    return text(low) + " to " + text(high);
}

void checkRange(const nlohmann::json& value, double low, double high, const std::string& range,
                const std::string& field, LoadContext& ctx) {
    auto check = [&](const nlohmann::json& v) {
        if (!v.is_number()) return;  // the field's own codec reports a wrong type
        double d = v.get<double>();
        // Both limits are allowed values, and the negated form also rejects NaN.
        if (!(d >= low && d <= high)) {
            // The range check runs before the field's loader opens its own location scope, so the
            // name is set here.
            ctx.where.field = field;
            ctx.fail("value " + v.dump() + " is outside the allowed range " + range);
        }
    };
    if (value.is_array()) {
        for (const auto& element : value) check(element);
    } else {
        check(value);
    }
}
}  // namespace detail

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view operationName) const {
    for (const auto& o : operations)
        if (o.name == operationName) return &o;
    return nullptr;
}

// Registration runs from static initialisers in other source files; a local static exists by the
// first call, whatever their order.
ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

const TypeInfo* registeredType(std::type_index type) {
    return ComponentRegistry::instance().find(type);
}

TypeInfo& ComponentRegistry::insert(std::unique_ptr<TypeInfo> info) {
    if (byName_.count(info->name)) {
        // Two types under one name would make content ambiguous: a build fault, not a content one.
        std::fprintf(stderr, "fatal: component type '%s' is registered twice\n",
                     info->name.c_str());
        std::abort();
    }
    // The description stays at the same heap address when the map takes ownership, so this
    // reference and the byType_ pointer remain valid.
    TypeInfo& stored = *info;
    byType_[info->type] = info.get();
    byName_.emplace(info->name, std::move(info));
    return stored;
}

const TypeInfo* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> ComponentRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : byName_) out.push_back(info.get());
    return out;
}

OperationArgument operationArgumentFromJson(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // This must precede the is_number test, which accepts integers too: 3 becomes an int, 3.5 a
    // float.
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) return value.get<std::string>();
    return std::monostate{};
}

int callOperation(Entity& entity, std::string_view operation, const OperationArgument& arg) {
    int calls = 0;
    // Copy: an operation may add components.
    std::vector<Component*> components;
    // A component added during the loop is not called, and one without type information is
    // skipped.
    for (const auto& c : entity.components()) components.push_back(c.get());
    for (Component* c : components) {
        if (!c->typeInfo()) continue;
        if (const OperationInfo* op = c->typeInfo()->operation(operation)) {
            op->call(*c, arg);
            ++calls;
        }
    }
    return calls;
}

}  // namespace platform
