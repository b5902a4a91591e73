/*
 * Turns JSON values into typed fields and back, with the codec picked at compile time from the
 * field's type. A load checks the JSON's type first and reports a mismatch through ctx.fail, which
 * throws with the current location, so the code after a failed check does not run. Arrays hand
 * each element to its own type's codec, and enums go through their EnumNames table.
 */
#pragma once
// How each field type is read from content JSON and shown in traces. Modules add
// specializations for their own types (assets, enums) next to those types.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_codec_fwd.h"
#include "platform/core/load_context.h"
#include "platform/core/math.h"

namespace platform {

std::string describeJsonType(const nlohmann::json& value);

template <>
struct FieldCodec<bool> {
    static const char* typeName() { return "bool"; }
    static void load(const nlohmann::json& v, bool& out, LoadContext& ctx) {
        if (!v.is_boolean()) ctx.fail("expected true or false, found " + describeJsonType(v));
        out = v.get<bool>();
    }
    static nlohmann::json save(bool v) { return v; }
};

// bool counts as an integral type in C++, so it is excluded here to leave it to its own codec.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const char* typeName() { return "int"; }
    static void load(const nlohmann::json& v, T& out, LoadContext& ctx) {
        if (v.is_number_integer()) {
            out = v.get<T>();
            return;
        }
        // Accepts a float without a fraction: 3.0 survives the trip through long long and loads as
        // 3, while 3.5 comes back as 3 and is refused.
        if (v.is_number_float() &&
            v.get<double>() == static_cast<double>(static_cast<long long>(v.get<double>()))) {
            out = static_cast<T>(v.get<double>());
            return;
        }
        ctx.fail("expected a whole number, found " + describeJsonType(v));
    }
    static nlohmann::json save(T v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static const char* typeName() { return "float"; }
    static void load(const nlohmann::json& v, T& out, LoadContext& ctx) {
        // Whole JSON numbers pass too, so 2 is as good as 2.0.
        if (!v.is_number()) ctx.fail("expected a number, found " + describeJsonType(v));
        out = v.get<T>();
    }
    static nlohmann::json save(T v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static const char* typeName() { return "string"; }
    static void load(const nlohmann::json& v, std::string& out, LoadContext& ctx) {
        if (!v.is_string()) ctx.fail("expected a string, found " + describeJsonType(v));
        out = v.get<std::string>();
    }
    static nlohmann::json save(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
    static const char* typeName() { return "vector"; }
    static void load(const nlohmann::json& v, Vec2& out, LoadContext& ctx);
    // Two pairs that each start with a string make the JSON library build an object, {"x": ...,
    // "y": ...}, which load accepts as well as [x, y].
    static nlohmann::json save(const Vec2& v) { return {{"x", v.x}, {"y", v.y}}; }
};

template <>
struct FieldCodec<Color> {
    static const char* typeName() { return "colour"; }
    static void load(const nlohmann::json& v, Color& out, LoadContext& ctx);
    static nlohmann::json save(const Color& c);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* typeName() { return "enum"; }
    static void load(const nlohmann::json& v, E& out, LoadContext& ctx) {
        // A number must equal the value of a listed entry; it is not simply cast, so an enum field
        // cannot load a value without a name.
        if (v.is_number_integer()) {
            int i = v.get<int>();
            for (const auto& [name, value] : EnumNames<E>::entries)
                if (static_cast<int>(value) == i) {
                    out = value;
                    return;
                }
            ctx.fail("no enum value " + std::to_string(i) + allowed());
        }
        if (!v.is_string())
            ctx.fail("expected an enum name, found " + describeJsonType(v) + allowed());
        std::string s = v.get<std::string>();
        for (const auto& [name, value] : EnumNames<E>::entries)
            if (s == name) {
                out = value;
                return;
            }
        ctx.fail("unknown enum value '" + s + "'" + allowed());
    }
    // A value missing from the table is saved as its number, which load would refuse.
    static nlohmann::json save(E v) {
        for (const auto& [name, value] : EnumNames<E>::entries)
            if (value == v) return name;
        return static_cast<int>(v);
    }
    // Ends the error messages with the accepted names, for example " (one of: Red Blue)".
    static std::string allowed() {
        std::string s = " (one of:";
        for (const auto& [name, value] : EnumNames<E>::entries) s += std::string(" ") + name;
        return s + ")";
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string typeName() { return std::string("array of ") + FieldCodec<T>::typeName(); }
    static void load(const nlohmann::json& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.is_array()) ctx.fail("expected an array, found " + describeJsonType(v));
        // Emptied before resizing, so each element starts from its default value and keeps nothing
        // from an earlier load.
        out.clear();
        out.resize(v.size());
        // Copied because the scope in the loop replaces ctx.where.field. For a field "points" the
        // third element is reported as "points[2]", and an array inside it adds its own index,
        // "points[2][0]".
        const std::string field = ctx.where.field;
        for (std::size_t i = 0; i < v.size(); ++i) {
            LocationScope element(ctx.where, &ContentLocation::field,
                                  field + "[" + std::to_string(i) + "]");
            // std::vector<bool> packs its bits and has no bool& to hand out, so the element is
            // loaded into a local and then stored.
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                FieldCodec<bool>::load(v[i], b, ctx);
                out[i] = b;
            } else {
                FieldCodec<T>::load(v[i], out[i], ctx);
            }
        }
    }
    static nlohmann::json save(const std::vector<T>& values) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& value : values) a.push_back(FieldCodec<T>::save(value));
        return a;
    }
};

}  // namespace platform
