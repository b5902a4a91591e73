#pragma once
// Colours written as in HTML: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either
// case) or a name. Names, case-insensitive: red, green (#008000), lime (#00FF00), blue, white,
// black, yellow, cyan, aqua, magenta, fuchsia, grey/gray, silver, orange, purple, brown,
// maroon, navy, teal, olive, darkblue, lightblue, and clear (transparent black).
#include <string_view>

#include "platform/core/math.h"

namespace platform {

// On success writes the colour (components 0..1) and returns true; otherwise leaves `out`
// untouched and returns false. Surrounding spaces are not accepted.
bool parseHtmlColor(std::string_view text, Color& out);

}  // namespace platform
