#pragma once
// What an SVG file declares before it is ever rasterized: its native pixel size (width and
// height of its root element, else its viewBox), and whether it can be drawn at all. A file
// must be well-formed XML whose one root element is an <svg> closed at its end (a file cut
// short may still half-draw, so it is refused), and each side must lie in 1..kMaxSvgSide px
// (a size past that would have every drawing of it fill gigabytes).
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace platform {

constexpr float kMinSvgSide = 1;
constexpr float kMaxSvgSide = 8192;

struct SvgHeader {
    Vec2 size;            // the declared size in pixels, when `problem` is empty
    std::string problem;  // what is wrong, for a message that names the file; empty if usable

    bool usable() const { return problem.empty(); }
};

SvgHeader readSvgHeader(std::string_view document);

}  // namespace platform
