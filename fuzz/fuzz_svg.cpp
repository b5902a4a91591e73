// Feeds arbitrary text to the SVG reader: its header check (well-formed XML, an <svg> root
// closed at the end, a size of 1..8192 px a side) and, for a file the check lets through, the
// raster sizes at extreme scales. A usable header outside the limits, or a size outside the box
// asked for, is a finding. SDL_image's own rasterizer is left out: on some malformed documents
// it crashes or leaks inside the library (nothing of ours is on the stack), so fuzzing it here
// would report the library's faults as ours, at random, on every run.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <SDL2/SDL.h>

#include "platform/render/svg_raster.h"
#include "platform/render/svg_size.h"

namespace {

constexpr int kSide = 64;

void checkRasterSizes(platform::Vec2 native) {
    const float scales[] = {0.0f, 1e-9f, 0.5f, 1.0f, 3.0f, 1e9f, INFINITY, NAN};
    for (float scale : scales) {
        platform::RasterSize s = platform::svgRasterSize(native, scale, kSide);
        if (s.width < 1 || s.height < 1 || s.width > kSide || s.height > kSide) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // SDL keeps its error text in a buffer made on first use and kept for the thread; made
    // here, it is not taken for a leak of the first input that fails to rasterize.
    SDL_SetError("none");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::SvgHeader header = platform::readSvgHeader(text);
    if (!header.usable()) {
        if (header.problem.empty()) std::abort();
        return 0;
    }
    platform::Vec2 native = header.size;
    if (!(native.x >= platform::kMinSvgSide && native.x <= platform::kMaxSvgSide &&
          native.y >= platform::kMinSvgSide && native.y <= platform::kMaxSvgSide))
        std::abort();
    checkRasterSizes(native);
    return 0;
}
