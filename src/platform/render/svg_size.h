#pragma once
// The native pixel size an SVG declares (width and height of its root element, else its
// viewBox), read without rasterizing it.
#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace platform {

std::optional<Vec2> svgNativeSize(std::string_view document);

}  // namespace platform
