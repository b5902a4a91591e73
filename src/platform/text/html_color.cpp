/*
 * Turns a colour written as hex digits after '#' or as a name into a Color with components from 0
 * to 1. Both routes first arrive at one 32-bit value, red in the top byte and alpha in the lowest,
 * which fromRgba splits into channels. The output is written only after the whole text has been
 * accepted, so a failed parse leaves the caller's colour as it was.
 */
#include "platform/text/html_color.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace platform {
namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// Names must be stored in lower case, because equalsIgnoreCase folds only the text being looked
// up. Values are 0xRRGGBBAA.
constexpr std::array<NamedColor, 24> kNames{{
    {"red", 0xFF0000FF},      {"green", 0x008000FF},     {"lime", 0x00FF00FF},
    {"blue", 0x0000FFFF},     {"white", 0xFFFFFFFF},     {"black", 0x000000FF},
    {"yellow", 0xFFFF00FF},   {"cyan", 0x00FFFFFF},      {"aqua", 0x00FFFFFF},
    {"magenta", 0xFF00FFFF},  {"fuchsia", 0xFF00FFFF},   {"grey", 0x808080FF},
    {"gray", 0x808080FF},     {"silver", 0xC0C0C0FF},    {"orange", 0xFFA500FF},
    {"purple", 0x800080FF},   {"brown", 0xA52A2AFF},     {"maroon", 0x800000FF},
    {"navy", 0x000080FF},     {"teal", 0x008080FF},      {"olive", 0x808000FF},
    {"darkblue", 0x0000A0FF}, {"lightblue", 0xADD8E6FF}, {"clear", 0x00000000},
}};

// Gives -1 for a character that is not a hex digit; callers test for it before converting to
// unsigned.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color fromRgba(uint32_t rgba) {
    auto channel = [&](int shift) { return static_cast<float>((rgba >> shift) & 0xFF) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

}  // namespace

bool parseHtmlColor(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#') {
        std::string_view hex = text.substr(1);
        size_t n = hex.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        // Alpha starts at 255, so the forms with three channels, which leave channels[3] alone,
        // come out opaque.
        uint32_t channels[4] = {0, 0, 0, 255};
        bool shortForm = n <= 4;
        size_t count = shortForm ? n : n / 2;
        for (size_t i = 0; i < count; ++i) {
            if (shortForm) {
                int v = hexValue(hex[i]);
                if (v < 0) return false;
                // Multiplying by 17 repeats the digit in both halves of the byte: 8 * 17 = 136 =
                // 0x88.
                channels[i] = static_cast<uint32_t>(v * 17);  // "#F80" is "#FF8800"
            } else {
                int hi = hexValue(hex[2 * i]);
                int lo = hexValue(hex[2 * i + 1]);
                if (hi < 0 || lo < 0) return false;
                channels[i] = static_cast<uint32_t>(hi * 16 + lo);
            }
        }
        out = fromRgba(channels[0] << 24 | channels[1] << 16 | channels[2] << 8 | channels[3]);
        return true;
    }
    for (const auto& named : kNames) {
        if (equalsIgnoreCase(text, named.name)) {
            out = fromRgba(named.rgba);
            return true;
        }
    }
    return false;
}

}  // namespace platform
