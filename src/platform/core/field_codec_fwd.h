#pragma once
// What a component header needs to name its own field types: the codec and enum-name templates,
// declared without the JSON library. Registration files include field_codec.h for the bodies.
#include <nlohmann/json_fwd.hpp>

namespace platform {

class LoadContext;

// load(json, T&, LoadContext&), save(const T&) -> json, typeName(). A codec whose saved names
// come from the content (layer masks) has save(const T&, const World&) instead.
template <class T, class Enable = void>
struct FieldCodec;

// Named values of an enum used as a field: specialize with
//   template <> struct EnumNames<tipoBonus> { static constexpr std::pair<const char*, tipoBonus>
//   entries[] = {...}; };
template <class E>
struct EnumNames;

}  // namespace platform
