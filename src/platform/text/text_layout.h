#pragma once
// Lays out UTF-8 rich text: lines (explicit breaks and word wrap), alignment, and one quad per
// visible character, measured with SDL_ttf glyph metrics. Coordinates are pixels with y down
// and the origin at the top-left of the layout area. Quads may be moved by the caller (a
// waving title); rendering draws each where it is now.
#include <SDL2/SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/text/font_library.h"

namespace platform {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextLayoutOptions {
    std::string font = "latin";  // logical font of the FontLibrary; its fallback fills gaps
    float size = 16;             // points (pixels at 72 dpi); <size=N> overrides per run
    Color color;                 // <color=...> overrides per run
    bool bold = false;           // <b> adds bold
    bool italic = false;         // <i> adds italic
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    // Lines longer than this break at spaces; scripts without spaces (CJK) break between any
    // two characters. A word longer than a line breaks between characters. 0: no wrapping.
    float wrapWidth = 0;
    // The area the lines are aligned in. 0 on an axis: the wrap width (x only), else the
    // text's own extent.
    Vec2 area;
    float lineSpacing = 1;  // factor on the distance between baselines
    bool richText = true;   // false: tags are plain text
};

struct GlyphQuad {
    Vec2 position;      // top-left of the glyph's ink box; callers may move it
    Vec2 restPosition;  // where the layout put it
    Vec2 size;          // of the ink box
    Color color;        // callers may change it too
    char32_t codePoint = 0;
    int characterIndex = 0;  // among all characters of the shown text (spaces and breaks too)
    int line = 0;
    bool fromFallback = false;  // drawn with the fallback font, the main one lacks it
    bool provided = true;       // false: no font has it, it draws as the missing-glyph box
    TTF_Font* font = nullptr;   // owned by the FontLibrary
    Vec2 bitmapOffset;          // top-left of the glyph's rendered bitmap, from `position`
};

struct TextLine {
    Vec2 position;  // top-left
    float width = 0;
    float height = 0;    // distance to the next line's top
    float baseline = 0;  // y of the baseline
    int firstQuad = 0;
    int quadCount = 0;
};

struct TextLayout {
    std::string error;  // set when the text could not be laid out (unknown or missing font)
    float width = 0;    // widest line, trailing spaces not counted
    float height = 0;   // from the first line's top to the last line's bottom
    Vec2 area;          // the area the lines were aligned in
    std::vector<TextLine> lines;
    std::vector<GlyphQuad> quads;
    int characterCount = 0;  // characters of the shown text (tags removed)
    bool ok() const { return error.empty(); }

    // Puts every quad back where the layout put it.
    void resetQuads();
};

// The fonts must outlive the layout (quads point at them). Never throws; bad options (a size
// or spacing that is not a finite number, a size not above 0) give an error.
TextLayout layoutText(FontLibrary& fonts, std::string_view text, const TextLayoutOptions& options);

}  // namespace platform
