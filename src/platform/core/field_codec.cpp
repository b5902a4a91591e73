/*
 * Reads vectors and colours from the forms content may use, and writes colours back as hex text.
 * Each loader tries its accepted shapes in turn and ends in ctx.fail, which throws, so falling
 * through means that no shape matched.
 */
#include "platform/core/field_codec.h"

#include <cstdio>

namespace platform {

std::string describeJsonType(const nlohmann::json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a bool";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    return "an object";
}

void FieldCodec<Vec2>::load(const nlohmann::json& v, Vec2& out, LoadContext& ctx) {
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        out = {v[0].get<float>(), v[1].get<float>()};
        return;
    }
    // The size test also refuses an object with keys besides x and y.
    if (v.is_object() && v.size() == 2 && v.contains("x") && v.contains("y") &&
        v["x"].is_number() && v["y"].is_number()) {
        out = {v["x"].get<float>(), v["y"].get<float>()};
        return;
    }
    ctx.fail("expected a vector [x, y], found " + describeJsonType(v));
}

namespace {
// Writes to `out` only once every digit has been read, so a refused string leaves it untouched.
bool parseHexColor(const std::string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    unsigned parts[4] = {0, 0, 0, 255};
    // Two digits make one part: "#FF8000" has (7 - 1) / 2 = 3 parts, 255, 128 and 0, and alpha
    // keeps its preset 255.
    for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        unsigned value = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = s[1 + i * 2 + k];
            int digit = (ch >= '0' && ch <= '9')   ? ch - '0'
                        : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                        : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                                   : -1;
            if (digit < 0) return false;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        parts[i] = value;
    }
    out = {parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f};
    return true;
}
}  // namespace

void FieldCodec<Color>::load(const nlohmann::json& v, Color& out, LoadContext& ctx) {
    if (v.is_string() && parseHexColor(v.get<std::string>(), out)) return;
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // An array of three numbers leaves alpha at 1, fully opaque.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) ctx.fail("colour components must be numbers from 0 to 1");
            c[i] = v[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return;
    }
    ctx.fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], found " +
             describeJsonType(v));
}

nlohmann::json FieldCodec<Color>::save(const Color& c) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5, then 128, written as 80. The clamp
    // keeps each part to two digits.
    auto byte = [](float f) { return static_cast<unsigned>(clamp01(f) * 255.0f + 0.5f); };
    // Room for '#', eight digits and the closing zero.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b),
                  byte(c.a));
    return std::string(text);
}

}  // namespace platform
