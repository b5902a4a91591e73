#include "platform/render/svg_size.h"

#include <cstdlib>
#include <string>

namespace platform {

namespace {

// The value of attribute `name` inside the tag text, or empty.
std::optional<std::string> attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' ||
                                     tag[at - 1] == '\t' || tag[at - 1] == '\r');
        std::size_t p = at + name.size();
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t' || tag[p] == '\n')) ++p;
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t' || tag[p] == '\n')) ++p;
            if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
            char quote = tag[p];
            std::size_t end = tag.find(quote, p + 1);
            if (end == std::string_view::npos) return std::nullopt;
            return std::string(tag.substr(p + 1, end - p - 1));
        }
        at = p;
    }
    return std::nullopt;
}

// A length in pixels: a plain number or one ending in "px"; other units are not sizes here.
std::optional<float> pixels(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(text->c_str(), &end);
    std::string unit(end);
    while (!unit.empty() && unit.back() == ' ') unit.pop_back();
    if (end == text->c_str() || !(unit.empty() || unit == "px") || !(v > 0)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<Vec2> svgNativeSize(std::string_view document) {
    std::size_t start = document.find("<svg");
    if (start == std::string_view::npos) return std::nullopt;
    std::size_t end = document.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view tag = document.substr(start, end - start);
    auto w = pixels(attribute(tag, "width"));
    auto h = pixels(attribute(tag, "height"));
    if (w && h) return Vec2{*w, *h};
    if (auto box = attribute(tag, "viewBox")) {
        std::string s = *box;
        for (char& c : s)
            if (c == ',') c = ' ';
        const char* p = s.c_str();
        float v[4];
        for (float& f : v) {
            char* next = nullptr;
            f = std::strtof(p, &next);
            if (next == p) return std::nullopt;
            p = next;
        }
        if (v[2] > 0 && v[3] > 0) return Vec2{v[2], v[3]};
    }
    return std::nullopt;
}

}  // namespace platform
