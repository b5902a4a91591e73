#pragma once
// Reflection: every component type registers its name, execution order, configuration fields
// and the operations that animations and buttons may call by name. One registration serves
// content loading, the trace of the command line and error messages.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/operation_argument.h"
#include "platform/core/ref_codec.h"

namespace platform {

class Collider;
class Component;
struct Collision;

struct FieldInfo {
    std::string name;
    std::string typeName;
    std::string range;  // "0 to 50" when content values are checked against limits, else empty
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> load;
    std::function<nlohmann::json(const Component&)> read;
};

struct OperationInfo {
    std::string name;
    std::string argumentType;  // empty for an operation without an argument
    std::function<void(Component&, const OperationArgument&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    int executionOrder = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Whether the type overrides onTriggerStay / onCollisionStay (itself or through a base):
    // the physics module sends the per-step stays only to entities with such a component.
    // Found at registration; true when it cannot be told (a hook declared private).
    bool handlesTriggerStay = true;
    bool handlesCollisionStay = true;

    const FieldInfo* field(std::string_view fieldName) const;
    const OperationInfo* operation(std::string_view operationName) const;
};

template <class T>
class TypeBuilder;

class ComponentRegistry {
  public:
    static ComponentRegistry& instance();

    template <class T>
    bool add(const char* name, void (*describe)(TypeBuilder<T>&));

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::vector<const TypeInfo*> all() const;

  private:
    TypeInfo& insert(std::unique_ptr<TypeInfo> info);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

OperationArgument operationArgumentFromJson(const nlohmann::json& value);

namespace detail {
std::string describeRange(double low, double high);
// Fails naming the field when a number (or any number inside an array) is outside the range.
void checkRange(const nlohmann::json& value, double low, double high, const std::string& range,
                const std::string& field, LoadContext& ctx);

// Whether T overrides a stay hook rather than inheriting Component's empty one: a pointer to an
// inherited member has the type of the class that declares it, so an override anywhere between
// Component and T changes it. A hook hidden from here (declared private) counts as overridden.
template <class T>
constexpr bool overridesTriggerStay() {
    if constexpr (requires { &T::onTriggerStay; })
        return !std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(Collider&)>;
    else
        return true;
}
template <class T>
constexpr bool overridesCollisionStay() {
    if constexpr (requires { &T::onCollisionStay; })
        return !std::is_same_v<decltype(&T::onCollisionStay),
                               void (Component::*)(const Collision&)>;
    else
        return true;
}

template <class A>
const char* argumentTypeName() {
    using V = std::decay_t<A>;
    if constexpr (std::is_same_v<V, std::string>)
        return "string";
    else if constexpr (std::is_same_v<V, bool>)
        return "bool";
    else if constexpr (std::is_floating_point_v<V>)
        return "float";
    else
        return "int";
}

template <class A>
std::decay_t<A> convertArgument(const OperationArgument& arg) {
    using V = std::decay_t<A>;
    if constexpr (std::is_same_v<V, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        return {};
    } else if constexpr (std::is_same_v<V, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        if (auto* i = std::get_if<int>(&arg)) return *i != 0;
        return false;
    } else if constexpr (std::is_enum_v<V>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<V>(*i);
        return V{};
    } else {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<V>(*i);
        if (auto* f = std::get_if<float>(&arg)) return static_cast<V>(*f);
        if (auto* b = std::get_if<bool>(&arg)) return static_cast<V>(*b);
        return V{};
    }
}
}  // namespace detail

template <class T>
class TypeBuilder {
  public:
    using Type = T;  // the component type being registered
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Runs this type's hooks before (negative) or after (positive) the default order 0.
    TypeBuilder& executionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }

    // Members may be declared in a base class of T.
    template <class F, class C>
    TypeBuilder& field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<F>::typeName();
        f.load = [member, name](Component& c, const nlohmann::json& value, LoadContext& ctx) {
            LocationScope fieldScope(ctx.where, &ContentLocation::field, name);
            FieldCodec<F>::load(value, static_cast<T&>(c).*member, ctx);
        };
        f.read = [member](const Component& c) -> nlohmann::json {
            const T& owner = static_cast<const T&>(c);
            // A codec whose names come from the content (layer masks) saves with the world.
            if constexpr (requires { FieldCodec<F>::save(owner.*member, owner.world()); })
                return FieldCodec<F>::save(owner.*member, owner.world());
            else
                return FieldCodec<F>::save(owner.*member);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Limits for the field registered last (numbers, or every element of an array of numbers):
    // content outside them is a content error naming the field.
    template <class N>
    TypeBuilder& range(N low, N high) {
        FieldInfo& f = info_.fields.back();
        f.range = detail::describeRange(low, high);
        f.load = [load = std::move(f.load), low, high, range = f.range, name = f.name](
                     Component& c, const nlohmann::json& value, LoadContext& ctx) {
            detail::checkRange(value, static_cast<double>(low), static_cast<double>(high), range,
                               name, ctx);
            load(c, value, ctx);
        };
        return *this;
    }

    template <class R, class C>
    TypeBuilder& op(const char* name, R (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.operations.push_back({name, "", [method](Component& c, const OperationArgument&) {
                                        (static_cast<T&>(c).*method)();
                                    }});
        return *this;
    }

    template <class R, class C, class A>
    TypeBuilder& op(const char* name, R (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        info_.operations.push_back({name, detail::argumentTypeName<A>(),
                                    [method](Component& c, const OperationArgument& arg) {
                                        (static_cast<T&>(c).*
                                         method)(detail::convertArgument<A>(arg));
                                    }});
        return *this;
    }

  private:
    TypeInfo& info_;
};

template <class T>
bool ComponentRegistry::add(const char* name, void (*describe)(TypeBuilder<T>&)) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->handlesTriggerStay = detail::overridesTriggerStay<T>();
    info->handlesCollisionStay = detail::overridesCollisionStay<T>();
    TypeInfo& stored = insert(std::move(info));
    TypeBuilder<T> builder(stored);
    describe(builder);
    return true;
}

// Calls an operation by name on every component of the entity that has it; returns how many.
int callOperation(class Entity& entity, std::string_view operation,
                  const OperationArgument& arg = {});

}  // namespace platform

// Registers a component type under its class name. Use once, in the type's .cpp file:
//   QUIMBY_COMPONENT(jumpClock, t) {
//       QUIMBY_FIELDS(t, saltoBloqueado, bloqueoTocho);
//       QUIMBY_FIELDS(t, fuerzaOG).range(0.f, 100.f);
//       QUIMBY_OPS(t, funcionSalto, saltoPlaneador);
//   }
// Fields and operations are registered under their member's own name, so a name is written
// once, in the class. A content name that differs from the member uses t.field("name", &T::m).
#define QUIMBY_COMPONENT_NAMED(Type, Name, builder)                                        \
    static void quimbyDescribe_##Type(::platform::TypeBuilder<Type>& builder);             \
    [[maybe_unused]] static const bool quimbyRegistered_##Type =                           \
        ::platform::ComponentRegistry::instance().add<Type>(Name, &quimbyDescribe_##Type); \
    static void quimbyDescribe_##Type([[maybe_unused]] ::platform::TypeBuilder<Type>& builder)
#define QUIMBY_COMPONENT(Type, builder) QUIMBY_COMPONENT_NAMED(Type, #Type, builder)

// Registers members as fields (QUIMBY_FIELDS) or operations (QUIMBY_OPS) under their own names;
// each expands to a chain on the builder, so .range() may follow for the last one.
#define QUIMBY_FIELDS(builder, ...) (builder) QUIMBY_FOR_EACH_(builder, field, __VA_ARGS__)
#define QUIMBY_OPS(builder, ...) (builder) QUIMBY_FOR_EACH_(builder, op, __VA_ARGS__)

#define QUIMBY_REGISTER_ONE_(builder, kind, member) \
    .kind(#member, &std::remove_reference_t<decltype(builder)>::Type::member)

// Registers each member in turn, up to 256 of them.
#define QUIMBY_FOR_EACH_(builder, kind, ...) \
    __VA_OPT__(QUIMBY_EXPAND_(QUIMBY_FOR_EACH_STEP_(builder, kind, __VA_ARGS__)))
#define QUIMBY_FOR_EACH_STEP_(builder, kind, first, ...) \
    QUIMBY_REGISTER_ONE_(builder, kind, first)           \
    __VA_OPT__(QUIMBY_FOR_EACH_AGAIN_ QUIMBY_PARENS_(builder, kind, __VA_ARGS__))
#define QUIMBY_FOR_EACH_AGAIN_() QUIMBY_FOR_EACH_STEP_
#define QUIMBY_PARENS_ ()
#define QUIMBY_EXPAND_(...) \
    QUIMBY_EXPAND4_(QUIMBY_EXPAND4_(QUIMBY_EXPAND4_(QUIMBY_EXPAND4_(__VA_ARGS__))))
#define QUIMBY_EXPAND4_(...) \
    QUIMBY_EXPAND3_(QUIMBY_EXPAND3_(QUIMBY_EXPAND3_(QUIMBY_EXPAND3_(__VA_ARGS__))))
#define QUIMBY_EXPAND3_(...) \
    QUIMBY_EXPAND2_(QUIMBY_EXPAND2_(QUIMBY_EXPAND2_(QUIMBY_EXPAND2_(__VA_ARGS__))))
#define QUIMBY_EXPAND2_(...) \
    QUIMBY_EXPAND1_(QUIMBY_EXPAND1_(QUIMBY_EXPAND1_(QUIMBY_EXPAND1_(__VA_ARGS__))))
#define QUIMBY_EXPAND1_(...) __VA_ARGS__
