/*
 * Rewrites the root tag of an SVG so that a rasterizer draws just one rectangle of the picture at
 * a given pixel size. svgPartDocument cuts the tag out of the text, splits it into attributes,
 * drops the four that set size and view, and writes new ones in their place; everything outside
 * the tag is copied unchanged. The part is converted from native pixels to the viewBox's units on
 * the way.
 */
#include "platform/render/svg_part.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameChar(char c) {
    return !isSpace(c) && c != '=' && c != '>' && c != '/' && c != '"' && c != '\'';
}

struct Attribute {
    std::string_view name;
    std::string_view text;  // the whole `name="value"`, as written
    std::string_view value;
};

// The attributes of a tag's text (after its name); false when it is malformed.
bool readAttributes(std::string_view tag, std::vector<Attribute>& out) {
    std::size_t p = 0;
    while (true) {
        while (p < tag.size() && (isSpace(tag[p]) || tag[p] == '/')) ++p;
        if (p >= tag.size()) return true;
        std::size_t start = p;
        while (p < tag.size() && isNameChar(tag[p])) ++p;
        std::string_view name = tag.substr(start, p - start);
        if (name.empty()) return false;
        while (p < tag.size() && isSpace(tag[p])) ++p;
        // An attribute without '=' is kept with an empty value; p already stands on what follows,
        // so the loop goes on from there.
        if (p >= tag.size() || tag[p] != '=') {
            out.push_back({name, tag.substr(start, p - start), {}});
            continue;
        }
        ++p;
        while (p < tag.size() && isSpace(tag[p])) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return false;
        std::size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos) return false;
        out.push_back({name, tag.substr(start, end + 1 - start), tag.substr(p + 1, end - p - 1)});
        p = end + 1;
    }
}

// A viewBox's four numbers (commas or spaces between them).
std::optional<SDL_FRect> viewBox(std::string_view text) {
    std::string s(text);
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
    // Written as a negated test so that a NaN side is refused along with zero and negative ones.
    if (!(v[2] > 0) || !(v[3] > 0)) return std::nullopt;
    return SDL_FRect{v[0], v[1], v[2], v[3]};
}

std::string number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

}  // namespace

std::optional<std::string> svgPartDocument(std::string_view document, Vec2 nativeSize,
                                           const SDL_FRect& part, int width, int height) {
    if (!(nativeSize.x > 0) || !(nativeSize.y > 0) || width <= 0 || height <= 0)
        return std::nullopt;
    std::size_t start = document.find("<svg");
    if (start == std::string_view::npos) return std::nullopt;
    // The first '>' is taken as the tag's end, so no attribute value may contain one;
    // readSvgHeader refuses documents where one does.
    std::size_t end = document.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    std::size_t attributesAt = start + 4;
    bool selfClosing = end > attributesAt && document[end - 1] == '/';
    std::string_view tag =
        document.substr(attributesAt, end - attributesAt - (selfClosing ? 1 : 0));
    std::vector<Attribute> attributes;
    if (!readAttributes(tag, attributes)) return std::nullopt;

    // The picture's user units: its viewBox, else its own pixels.
    SDL_FRect box{0, 0, nativeSize.x, nativeSize.y};
    for (const Attribute& a : attributes)
        if (a.name == "viewBox")
            if (auto b = viewBox(a.value)) box = *b;
    // User units per native pixel. With a viewBox of 0 0 100 50 and a native size of 200 x 100
    // both are 0.5, so a part at x 50, 100 wide, becomes x 25, 50 wide.
    double kx = box.w / nativeSize.x, ky = box.h / nativeSize.y;

    std::string out;
    out.reserve(document.size() + 160);
    out.append(document.substr(0, attributesAt));
    for (const Attribute& a : attributes) {
        if (a.name == "width" || a.name == "height" || a.name == "viewBox" ||
            a.name == "preserveAspectRatio")
            continue;
        out += ' ';
        out.append(a.text);
    }
    out += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" viewBox=\"" + number(box.x + part.x * kx) + ' ' + number(box.y + part.y * ky) + ' ' +
           number(part.w * kx) + ' ' + number(part.h * ky) + "\" preserveAspectRatio=\"none\"";
    // The '/' was cut from the attribute text, and the rest of the document starts at '>', so it
    // has to go back in here, after the new attributes.
    if (selfClosing) out += '/';
    out.append(document.substr(end));
    return out;
}

}  // namespace platform
