#pragma once
// Rich-text markup of the game's texts: <color=#hex>/<color=name> ... </color>,
// <size=N> ... </size>, <b> ... </b> and <i> ... </i>, nested freely.
//
// What is shown as text:
//  - a recognised opening tag is never shown; it applies up to its closing tag, or to the end
//    of the text when it is not closed yet (so a text typed out one step at a time never shows
//    the markup it is in the middle of);
//  - a closing tag that does not close the innermost open tag is shown as it is written;
//  - anything else between '<' and '>' (unknown names, bad colours, sizes not in 0..1000,
//    spaces inside the tag) is plain text.
// Tag names are case-insensitive; values may be quoted ("<color=\"red\">").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct RunStyle {
    std::optional<Color> color;  // unset: the text's own colour
    std::optional<float> size;   // points; unset: the text's own size
    bool bold = false;
    bool italic = false;
    bool operator==(const RunStyle&) const = default;
};

// A stretch of visible text with one style. Adjacent runs always differ in style.
struct TextRun {
    std::string text;
    RunStyle style;
};

std::vector<TextRun> parseRichText(std::string_view text);

// The text as shown: every recognised tag removed.
std::string stripTags(std::string_view text);

// Code points of the shown text that draw something (isVisibleCharacter): as many as the
// per-character quads of its layout.
size_t visibleCharacterCount(std::string_view text);

}  // namespace platform
