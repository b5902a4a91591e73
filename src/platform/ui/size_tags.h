#pragma once
// Texts are laid out again at the pixel size they are drawn at, so that glyphs stay sharp on
// any screen; the sizes written in their <size=N> tags must scale with them.
#include <string>
#include <string_view>

namespace platform {

// The text with the value of every size tag the rich-text parser accepts multiplied by
// `factor` (kept within the parser's 0..1000); everything else is left exactly as it was.
std::string scaleSizeTags(std::string_view text, float factor);

}  // namespace platform
