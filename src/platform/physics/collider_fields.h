#pragma once
// The registration shared by every collider (box, circle, polygon, tile map).
#include "platform/core/registry.h"
#include "platform/physics/collider.h"

namespace platform {

// A setting loads and saves as the value it holds; a load (content, an animation) counts as
// a write, so the physics system sees it.
template <class T, bool Structured>
struct FieldCodec<ColliderSetting<T, Structured>> {
    static const char* typeName() { return FieldCodec<T>::typeName(); }
    static void load(const nlohmann::json& v, ColliderSetting<T, Structured>& out,
                     LoadContext& ctx) {
        T value = out.get();
        FieldCodec<T>::load(v, value, ctx);
        out = value;
    }
    static nlohmann::json save(const ColliderSetting<T, Structured>& s) {
        return FieldCodec<T>::save(s.get());
    }
};

// Registers the fields every collider shares; each concrete collider calls it.
template <class T>
void describeColliderFields(TypeBuilder<T>& t) {
    QUIMBY_FIELDS(t, offset, isTrigger, oneWay, friction, bounciness);
}

}  // namespace platform
