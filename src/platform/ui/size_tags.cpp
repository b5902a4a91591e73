/*
 * Copies a text piece by piece, rewriting each accepted size tag with its value times the factor.
 * sizeTagValue returns -1 to refuse a tag, while accepted values are above 0, so the sign alone
 * tells them apart.
 */
#include "platform/ui/size_tags.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace platform {
namespace {

// The value of an opening size tag's body ("size=12", "SIZE=\"12\""), or a negative number.
float sizeTagValue(std::string_view body) {
    if (body.size() < 6) return -1;
    for (char c : body)
        if (std::isspace(static_cast<unsigned char>(c))) return -1;
    std::string name;
    for (char c : body.substr(0, 5))
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name != "size=") return -1;
    std::string_view value = body.substr(5);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    float v = 0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // The number must use up the whole value: 12px and 50% are refused, as are 0, NaN and anything
    // above 1000.
    if (ec != std::errc() || ptr != value.data() + value.size() || !(v > 0 && v <= 1000)) return -1;
    return v;
}

}  // namespace

std::string scaleSizeTags(std::string_view text, float factor) {
    std::string out;
    out.reserve(text.size() + 8);
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('<', i);
        if (open == std::string_view::npos) break;
        size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) break;
        float value = sizeTagValue(text.substr(open + 1, close - open - 1));
        if (value < 0) {
            // Not a size tag: keep the '<' and look for a tag after it, as the parser does.
            out.append(text.substr(i, open + 1 - i));
            // Steps over the '<' alone: in "<b<size=12>" the first body is "b<size=12", which
            // fails, and the next search finds the real tag.
            i = open + 1;
            continue;
        }
        // With a factor of 1.5, 12 is written as 18.000, while 800 would give 1200 and is held at
        // 1000. The lower bound keeps a tiny size from printing as 0.000 with three decimals.
        float scaled = std::clamp(value * factor, 0.01f, 1000.0f);
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "<size=%.3f>", static_cast<double>(scaled));
        out.append(text.substr(i, open - i));
        out.append(buffer);
        i = close + 1;
    }
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

}  // namespace platform
