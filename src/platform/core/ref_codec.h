#pragma once
// References to entities and components in content: the id of an entity or component of the
// same file (or of the scene around a template instance), or null.
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"

namespace platform {

template <class T>
struct FieldCodec<Ref<T>> {
    static const char* typeName() {
        return std::is_same_v<T, Entity> ? "entity reference" : "component reference";
    }

    static void load(const nlohmann::json& v, Ref<T>& out, LoadContext& ctx) {
        out.reset();
        if (v.is_null()) return;
        if (!v.is_string())
            ctx.fail("expected the id of an entity or component, found " + describeJsonType(v));
        Ref<T>* target = &out;
        ctx.resolveLater(v.get<std::string>(), [target, &ctx, id = v.get<std::string>()](
                                                   Entity* e, Component* c) {
            if constexpr (std::is_same_v<T, Entity>) {
                (void)ctx;  // only a component reference can fail here
                (void)id;
                *target = e ? e : &c->entity();
            } else {
                T* found = c ? dynamic_cast<T*>(c) : nullptr;
                if (!found) found = (e ? e : &c->entity())->template getComponent<T>();
                if (!found) ctx.fail("'" + id + "' has no component of the referenced type");
                *target = found;
            }
        });
    }

    static nlohmann::json save(const Ref<T>& r) {
        T* t = r.get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, Entity>) {
            return t->name();
        } else {
            return t->entity().name();
        }
    }
};

}  // namespace platform
