#pragma once
// Text widgets: Text on a canvas (laid out in its UiRect) and WorldText placed by its entity
// in the world. Both lay out UTF-8 rich text with the text module. Layout is done again only
// when a field changed; the per-character quads of the layout may be moved or recoloured by
// another component (a waving title) and are drawn where they are, until the next layout.
// Units: the text's own units are points; quads are in those units with y down from the
// top-left of the text's area. Texts are drawn at the screen's pixel size, laid out again at
// that size, so they stay sharp on every screen.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codec_fwd.h"
#include "platform/text/text_layout.h"

namespace platform {

class UiPainter;

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::pair<const char*, TextAlignment> entries[] = {
        {"topLeft", TextAlignment::TopLeft},        {"top", TextAlignment::Top},
        {"topRight", TextAlignment::TopRight},      {"left", TextAlignment::Left},
        {"center", TextAlignment::Center},          {"right", TextAlignment::Right},
        {"bottomLeft", TextAlignment::BottomLeft},  {"bottom", TextAlignment::Bottom},
        {"bottomRight", TextAlignment::BottomRight}};
};

// The fields and the layout both kinds share.
class TextBase : public Component {
  public:
    std::string text;
    std::string font = "latin";  // a logical font of the widget fonts: "latin" or "cjk"
    float fontSize = 24;         // points
    Color color;
    bool bold = false;
    bool italic = false;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool richText = true;
    float lineSpacing = 1;

    // The layout of the current fields (laid out again when one changed; the quads then
    // start at rest). A failed layout has an error and no quads; it is logged once.
    const TextLayout& refreshLayout();
    // Lays out again if needed and puts every quad back where the layout put it.
    void forceLayoutUpdate();
    // The per-character quads to move or recolour this frame (after refreshLayout).
    std::vector<GlyphQuad>& quads();

    // Size of the text as laid out (wrapped at its width), in points.
    float renderedWidth();
    float renderedHeight();
    // The width the text takes on one line per explicit break (no wrapping), and the height
    // it takes wrapped at its width.
    float preferredWidth();
    float preferredHeight();

    void awake() override;

  protected:
    friend class UiPainter;
    virtual float layoutWrapWidth() const = 0;
    virtual Vec2 layoutArea() const = 0;
    TextLayoutOptions options() const;
    // The layout at `pixelScale` pixels per point, with the quads' current offsets and
    // colours carried over (the text's own layout when the scale is 1).
    const TextLayout& drawLayout(float pixelScale);

  private:
    TextLayout layout_;
    TextLayoutOptions laidOutOptions_;
    std::string laidOutText_;
    bool laidOut_ = false;
    TextLayout unwrapped_;
    TextLayoutOptions unwrappedOptions_;
    std::string unwrappedText_;
    bool unwrappedDone_ = false;
    TextLayout scaled_;
    TextLayoutOptions scaledOptions_;
    std::string scaledText_;
    bool scaledDone_ = false;
    std::string reportedError_;
};

// A text on a canvas, laid out in its entity's UiRect; with wrap it breaks lines at the
// rect's width. Aligned inside the rect.
class Text : public TextBase {
  public:
    bool wrap = true;
    bool raycastTarget = true;

  protected:
    float layoutWrapWidth() const override;
    Vec2 layoutArea() const override;
};

// A text in the world: the alignment's point of the text (its centre for "center", its
// top-left corner for "topLeft"...) sits at the entity's position, and one point of text is
// unitsPerPoint world units (times the entity's scale). Drawn over the world, after the
// world-space canvases, by sortOrder.
class WorldText : public TextBase {
  public:
    float wrapWidth = 0;  // points; 0 does not wrap
    float unitsPerPoint = 0.01f;
    int sortOrder = 0;

    // World units of the laid-out text (rendered size times unitsPerPoint and scale).
    Vec2 worldSize();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  protected:
    float layoutWrapWidth() const override { return wrapWidth; }
    Vec2 layoutArea() const override { return {}; }
};

// The text module's alignment pair of an alignment.
HorizontalAlign horizontalOf(TextAlignment a);
VerticalAlign verticalOf(TextAlignment a);

}  // namespace platform
