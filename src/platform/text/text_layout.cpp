/*
 * Turns a string into positioned glyph quads, one for each visible character, grouped in lines.
 * layoutText checks the options, splits the text into styled runs and has ItemBuilder turn them
 * into one flat list of Items with fonts and metrics. breakLines then cuts that list into index
 * ranges. All lines are measured before the first is placed, because alignment needs the size of
 * the whole block. The ranges index builder.items, so that list must not change once the lines are
 * broken. Bad options and font failures come back in layout.error.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/rich_text.h"
#include "platform/text/utf8.h"

namespace platform {
namespace {

// One character of the shown text with what layout needs of it.
struct Item {
    char32_t codePoint = 0;
    // Counts every code point of the shown text across all runs, spaces and line breaks included,
    // so it differs from the index of a quad.
    int characterIndex = 0;
    bool lineBreak = false;
    bool space = false;    // a break may follow it; does not count in a line's width
    bool visible = false;  // gets a quad
    Color color;
    TTF_Font* font = nullptr;
    bool fromFallback = false;
    // False when neither the primary font nor the fallback has the glyph; the character still gets
    // a quad.
    bool provided = true;
    // Glyph box in font coordinates: x from the pen, y upwards from the baseline.
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    float advance = 0;
};

// Half-open range of item indices; the explicit break that ends a line belongs to no range.
struct LineRange {
    size_t begin = 0;
    size_t end = 0;
};

class ItemBuilder {
  public:
    ItemBuilder(FontLibrary& fonts, const TextLayoutOptions& options)
        : fonts_(fonts), options_(options) {}

    // Appends the items of one run. It returns false with error set when a font cannot be had, and
    // items may then hold only part of the text.
    bool add(const TextRun& run) {
        float size = run.style.size.value_or(options_.size);
        bool bold = options_.bold || run.style.bold;
        bool italic = options_.italic || run.style.italic;
        TTF_Font* primary = fonts_.font(options_.font, size, bold, italic, &error);
        if (!primary) return false;
        TTF_Font* fallback = nullptr;
        // The fallback font is looked up at most once per run, and only when a glyph is missing
        // from the primary font.
        bool fallbackTried = false;
        Color color = run.style.color.value_or(options_.color);
        std::vector<CodePoint> codePoints = decodeUtf8(run.text);
        for (size_t k = 0; k < codePoints.size(); ++k) {
            char32_t c = codePoints[k].value;
            Item item;
            item.codePoint = c;
            item.characterIndex = nextIndex_++;
            item.color = color;
            item.font = primary;
            // The '\r' of a "\r\n" pair is not a break of its own, so the pair starts one new line
            // instead of two.
            bool crlf = c == '\r' && k + 1 < codePoints.size() && codePoints[k + 1].value == '\n';
            if (c == '\n' || (c == '\r' && !crlf) || c == 0x2028 || c == 0x2029) {
                item.lineBreak = true;
            } else if (c == '\t') {
                item.space = true;
                // A tab has a fixed width of four spaces; it does not align to tab stops.
                item.advance = 4 * advanceOf(primary, ' ');
            } else if (isWhitespace(c)) {
                item.space = true;
                item.advance = advanceOf(primary, c);
            } else if (isVisibleCharacter(c)) {
                item.visible = true;
                if (!TTF_GlyphIsProvided32(primary, c)) {
                    if (!fallbackTried) {
                        fallbackTried = true;
                        std::string_view name = fonts_.fallbackOf(options_.font);
                        // Having no fallback name is fine and the glyph is just marked as not
                        // provided, but a named fallback that cannot be opened fails the whole
                        // layout.
                        if (!name.empty() &&
                            !(fallback = fonts_.font(name, size, bold, italic, &error)))
                            return false;
                    }
                    if (fallback && TTF_GlyphIsProvided32(fallback, c)) {
                        item.font = fallback;
                        item.fromFallback = true;
                    } else {
                        item.provided = false;
                    }
                }
                int advance = 0;
                // Metrics come from the font chosen above. If the call fails, the advance stays 0
                // and the next character starts at the same pen position.
                if (TTF_GlyphMetrics32(item.font, c, &item.minX, &item.maxX, &item.minY, &item.maxY,
                                       &advance) == 0)
                    item.advance = static_cast<float>(advance);
            }
            items.push_back(item);
        }
        return true;
    }

    std::vector<Item> items;
    std::string error;

  private:
    static float advanceOf(TTF_Font* font, char32_t c) {
        int minX, maxX, minY, maxY, advance = 0;
        if (TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance) != 0) return 0;
        return static_cast<float>(advance);
    }

    FontLibrary& fonts_;
    const TextLayoutOptions& options_;
    int nextIndex_ = 0;
};

// A line may start at item k when a space ends before it or a script without spaces meets
// it, unless k is punctuation that must stay with what it follows.
bool canBreakBefore(const std::vector<Item>& items, size_t k) {
    const Item& item = items[k];
    // Needs k of at least 1; breakLines ensures this by testing k > start first.
    const Item& previous = items[k - 1];
    if (isNoBreakBefore(item.codePoint)) return false;
    return previous.space || isBreakAnywhere(item.codePoint) || isBreakAnywhere(previous.codePoint);
}

// Where a script without spaces separates its words: after a space, the katakana middle dot
// (ネイチャー・クインビー), an ideographic comma or full stop, or where Japanese changes
// between kanji, hiragana and katakana (冒険家クインビー, ピエロのクインビー). A line breaks
// there rather than between two letters of a word, when that leaves the line at least a third
// full.
enum class Kana { None, Kanji, Hiragana, Katakana };
Kana kanaOf(char32_t c) {
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF)) return Kana::Kanji;
    if (c >= 0x3040 && c <= 0x309F) return Kana::Hiragana;
    if (c >= 0x30A0 && c <= 0x30FF) return Kana::Katakana;
    return Kana::None;
}
bool isWordEnd(char32_t c) {
    return c == U'\u30FB' || c == U'\u3001' || c == U'\u3002' || c == U'\uFF0C' || c == U'\uFF65';
}
bool isWordStart(char32_t previous, char32_t c) {
    if (isWordEnd(previous)) return true;
    const Kana before = kanaOf(previous);
    const Kana now = kanaOf(c);
    // Both characters must belong to a Japanese script class, so a change between kanji and Latin
    // letters or digits is not a word start.
    return before != Kana::None && now != Kana::None && before != now;
}
constexpr float kShortestPreferredLine = 1.0f / 3;

// Greedy line breaking: each line takes items until one no longer fits, then ends at the best
// break seen so far. A wrapWidth of 0 or less leaves only the explicit breaks. At least one range
// is returned, even for no items.
std::vector<LineRange> breakLines(const std::vector<Item>& items, float wrapWidth) {
    std::vector<LineRange> lines;
    size_t start = 0;
    bool wrapped = false;
    while (true) {
        // Only wrapped lines drop leading spaces; after an explicit break they are kept as
        // indentation.
        if (wrapped)  // a wrapped line does not start with the spaces it broke at
            while (start < items.size() && items[start].space) ++start;
        size_t breakAt = start;
        size_t wordEndAt = start;  // the last break after a word, and the width before it
        float wordEndPen = 0;
        float pen = 0;
        bool hasInk = false;
        size_t k = start;
        for (; k < items.size(); ++k) {
            const Item& item = items[k];
            if (item.lineBreak) break;
            // Recorded before the overflow test, so the item that does not fit can itself become
            // the start of the next line.
            if (wrapWidth > 0 && !item.space && k > start && canBreakBefore(items, k)) {
                breakAt = k;
                if (items[k - 1].space || isWordStart(items[k - 1].codePoint, item.codePoint)) {
                    wordEndAt = k;
                    wordEndPen = pen;
                }
            }
            // hasInk guarantees progress: a glyph wider than wrapWidth is still placed when it
            // comes first, otherwise the same start would repeat forever. Spaces never cause a
            // wrap, so they may hang past the edge.
            if (wrapWidth > 0 && !item.space && hasInk && pen + item.advance > wrapWidth) {
                const bool atWordEnd =
                    wordEndAt > start && wordEndPen >= wrapWidth * kShortestPreferredLine;
                // Preference is word end, then any allowed break, then the middle of a word. With
                // wrapWidth 300, a word end at 120 is used, but one at 90 is below the 100 minimum
                // and the latest allowed break is taken instead.
                size_t end = atWordEnd ? wordEndAt : breakAt > start ? breakAt : k;
                lines.push_back({start, end});
                start = end;
                wrapped = true;
                break;
            }
            pen += item.advance;
            hasInk = hasInk || !item.space;
        }
        // Stopping at an item that is not a break means the line was wrapped and already stored;
        // otherwise the scan reached an explicit break or the end.
        if (k < items.size() && !items[k].lineBreak) continue;  // wrapped
        // A text ending in a break gets an empty last line: "a\n" gives the ranges 0 to 1 and 2 to
        // 2.
        lines.push_back({start, k});
        if (k >= items.size()) break;
        start = k + 1;  // past the explicit break
        wrapped = false;
    }
    return lines;
}

}  // namespace

void TextLayout::resetQuads() {
    // Only the position is restored; other changes made to a quad, such as its colour, stay.
    for (GlyphQuad& quad : quads) quad.position = quad.restPosition;
}

TextLayout layoutText(FontLibrary& fonts, std::string_view text, const TextLayoutOptions& options) {
    TextLayout layout;
    // The finite test is needed as well as the comparison, because NaN <= 0 is false.
    if (!std::isfinite(options.size) || options.size <= 0) {
        layout.error = "text size must be a number above 0";
        return layout;
    }
    if (!std::isfinite(options.lineSpacing) || !std::isfinite(options.wrapWidth) ||
        !std::isfinite(options.area.x) || !std::isfinite(options.area.y)) {
        layout.error = "text line spacing, wrap width and area must be numbers";
        return layout;
    }
    // Without rich text the whole string is a single run with no style of its own, so tags are
    // laid out as ordinary characters.
    std::vector<TextRun> runs =
        options.richText ? parseRichText(text) : std::vector<TextRun>{{std::string(text), {}}};
    ItemBuilder builder(fonts, options);
    for (const TextRun& run : runs) {
        if (!builder.add(run)) {
            layout.error = builder.error;
            return layout;
        }
    }
    const std::vector<Item>& items = builder.items;
    layout.characterCount = static_cast<int>(items.size());
    if (items.empty()) {
        // Empty text has no lines and no size; a negative area is raised to 0.
        layout.area = {std::max(options.area.x, 0.0f), std::max(options.area.y, 0.0f)};
        return layout;
    }
    TTF_Font* baseFont = fonts.font(options.font, options.size, options.bold, options.italic);

    // Measure each line: width up to its last visible character, height from its tallest font.
    std::vector<LineRange> ranges = breakLines(items, options.wrapWidth);
    struct Metrics {
        float width = 0;
        int ascent = 0;
        int skip = 0;
    };
    std::vector<Metrics> metrics;
    for (const LineRange& range : ranges) {
        Metrics m;
        float pen = 0;
        for (size_t k = range.begin; k < range.end; ++k) {
            const Item& item = items[k];
            pen += item.advance;
            // Every item moves the pen, but spaces do not record it. Advances of 10, 10 and a
            // trailing space of 5 give a width of 20, while leading and inner spaces count.
            if (!item.space) m.width = pen;
            if (!item.lineBreak) {
                // Ascent and line skip are maximised separately, so runs of different sizes on one
                // line share the baseline of the tallest ascent.
                m.ascent = std::max(m.ascent, TTF_FontAscent(item.font));
                m.skip = std::max(m.skip, TTF_FontLineSkip(item.font));
            }
        }
        if (m.skip == 0 && baseFont) {  // an empty line is as tall as the text's own font
            m.ascent = TTF_FontAscent(baseFont);
            m.skip = TTF_FontLineSkip(baseFont);
        }
        metrics.push_back(m);
    }
    for (size_t i = 0; i < metrics.size(); ++i) {
        layout.width = std::max(layout.width, metrics[i].width);
        bool last = i + 1 == metrics.size();
        // Line spacing applies between lines, not after the last: three lines with a skip of 20
        // and spacing 1.5 are 30 + 30 + 20 = 80 high.
        layout.height += last ? metrics[i].skip : metrics[i].skip * options.lineSpacing;
    }
    // An area component of 0 or less means unset. Width then falls back to the wrap width, so
    // alignment works within the wrapping column, and after that to the text's own width.
    layout.area.x = options.area.x > 0 ? options.area.x
                                       : (options.wrapWidth > 0 ? options.wrapWidth : layout.width);
    layout.area.y = options.area.y > 0 ? options.area.y : layout.height;

    float top = 0;
    // Text taller than its area gives a negative top and overflows both edges equally: area 50 and
    // height 80 start at -15.
    if (options.vertical == VerticalAlign::Middle) top = (layout.area.y - layout.height) / 2;
    if (options.vertical == VerticalAlign::Bottom) top = layout.area.y - layout.height;
    for (size_t i = 0; i < ranges.size(); ++i) {
        const Metrics& m = metrics[i];
        TextLine line;
        float x = 0;
        if (options.horizontal == HorizontalAlign::Center) x = (layout.area.x - m.width) / 2;
        if (options.horizontal == HorizontalAlign::Right) x = layout.area.x - m.width;
        // Whole pixels keep glyphs crisp when drawn.
        line.position = {std::round(x), std::round(top)};
        line.width = m.width;
        // Includes the spacing on the last line too, so the line heights can add up to more than
        // layout.height.
        line.height = m.skip * options.lineSpacing;
        line.baseline = line.position.y + static_cast<float>(m.ascent);
        // Quads are appended line by line, so firstQuad and quadCount describe one contiguous
        // slice of layout.quads.
        line.firstQuad = static_cast<int>(layout.quads.size());
        float pen = line.position.x;
        for (size_t k = ranges[i].begin; k < ranges[i].end; ++k) {
            const Item& item = items[k];
            if (item.visible) {
                GlyphQuad quad;
                // Font y points up and layout y points down, hence the subtraction: with baseline
                // 20, maxY 14 and minY -4, the quad starts at 6, is 18 high and ends at 24.
                quad.position = {pen + static_cast<float>(item.minX),
                                 line.baseline - static_cast<float>(item.maxY)};
                quad.restPosition = quad.position;
                quad.size = {static_cast<float>(item.maxX - item.minX),
                             static_cast<float>(item.maxY - item.minY)};
                quad.color = item.color;
                quad.codePoint = item.codePoint;
                quad.characterIndex = item.characterIndex;
                quad.line = static_cast<int>(i);
                quad.fromFallback = item.fromFallback;
                quad.provided = item.provided;
                quad.font = item.font;
                // SDL_ttf puts the pen at the bitmap's left edge (or further in when the glyph
                // reaches left of it) and the font's ascent at its top.
                quad.bitmapOffset = {static_cast<float>(std::min(0, item.minX) - item.minX),
                                     static_cast<float>(item.maxY - TTF_FontAscent(item.font))};
                // The bitmap offset leads from the quad's corner to the bitmap's: minX 3 gives -3
                // and minX -2 gives 0, while maxY 14 with ascent 18 gives -4.
                layout.quads.push_back(quad);
            }
            pen += item.advance;
        }
        line.quadCount = static_cast<int>(layout.quads.size()) - line.firstQuad;
        layout.lines.push_back(line);
        // top itself stays unrounded, so rounding errors do not build up: steps of 23.1 put lines
        // at 0, 23 and 46.
        top += line.height;
    }
    return layout;
}

}  // namespace platform
