/*
 * Lays out the characters of canvas and world texts and keeps three cached layouts: one at the
 * text's own size, one without wrapping for measuring, and one scaled for drawing. Each cache
 * stores the string and options it was built from and is rebuilt when either differs, so fields
 * can be written directly without a dirty flag. The subclasses supply the wrap width and area,
 * which the base joins with its fields into layout options. Drawing refreshes the own layout
 * first, then carries its moved quads over to the scaled one.
 */
#include "platform/ui/text.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/size_tags.h"
#include "platform/ui/ui_check.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace {

template <class T>
void describeText(TypeBuilder<T>& t) {
    QUIMBY_FIELDS(t, text, font, fontSize, color, bold, italic, alignment, richText, lineSpacing);
    QUIMBY_OPS(t, forceLayoutUpdate);
}

// Decides whether a cached layout is still valid, so each option that options() fills in has to be
// compared here; one left out would keep an old layout on screen when only it changed.
bool sameOptions(const TextLayoutOptions& a, const TextLayoutOptions& b) {
    return a.font == b.font && a.size == b.size && a.color == b.color && a.bold == b.bold &&
           a.italic == b.italic && a.horizontal == b.horizontal && a.vertical == b.vertical &&
           a.wrapWidth == b.wrapWidth && a.area == b.area && a.lineSpacing == b.lineSpacing &&
           a.richText == b.richText;
}

}  // namespace

QUIMBY_COMPONENT(Text, t) {
    describeText(t);
    QUIMBY_FIELDS(t, wrap, raycastTarget);
}

QUIMBY_COMPONENT(WorldText, t) {
    describeText(t);
    QUIMBY_FIELDS(t, wrapWidth, unitsPerPoint, sortOrder);
}

HorizontalAlign horizontalOf(TextAlignment a) {
    switch (a) {
        case TextAlignment::Top:
        case TextAlignment::Center:
        case TextAlignment::Bottom:
            return HorizontalAlign::Center;
        case TextAlignment::TopRight:
        case TextAlignment::Right:
        case TextAlignment::BottomRight:
            return HorizontalAlign::Right;
        // TopLeft, Left and BottomLeft end here.
        default:
            return HorizontalAlign::Left;
    }
}

VerticalAlign verticalOf(TextAlignment a) {
    switch (a) {
        case TextAlignment::Left:
        case TextAlignment::Center:
        case TextAlignment::Right:
            return VerticalAlign::Middle;
        case TextAlignment::BottomLeft:
        case TextAlignment::Bottom:
        case TextAlignment::BottomRight:
            return VerticalAlign::Bottom;
        default:
            return VerticalAlign::Top;
    }
}

void TextBase::awake() {
    FontLibrary& fonts = UiSystem::of(world()).fonts();
    if (!fonts.hasFont(font))
        failField(*this, "font", "unknown font '" + font + "' (fonts: latin, cjk)");
    if (!(std::isfinite(fontSize) && fontSize > 0 && fontSize <= 1000))
        failField(*this, "fontSize", "must be above 0 and at most 1000 points");
    // Infinity passes the > 0 test, so isfinite is what rejects it.
    if (!(std::isfinite(lineSpacing) && lineSpacing > 0))
        failField(*this, "lineSpacing", "must be above 0");
}

TextLayoutOptions TextBase::options() const {
    TextLayoutOptions o;
    o.font = font;
    o.size = fontSize;
    o.color = color;
    o.bold = bold;
    o.italic = italic;
    o.horizontal = horizontalOf(alignment);
    o.vertical = verticalOf(alignment);
    // 0 means no wrapping, and a negative width is treated the same way.
    o.wrapWidth = std::max(0.0f, layoutWrapWidth());
    o.area = layoutArea();
    o.lineSpacing = lineSpacing;
    o.richText = richText;
    return o;
}

const TextLayout& TextBase::refreshLayout() {
    TextLayoutOptions o = options();
    // Returning early also keeps the offsets and colours other components wrote into the quads; a
    // new layout drops them.
    if (laidOut_ && laidOutText_ == text && sameOptions(o, laidOutOptions_)) return layout_;
    layout_ = layoutText(UiSystem::of(world()).fonts(), text, o);
    laidOutText_ = text;
    laidOutOptions_ = o;
    laidOut_ = true;
    // Compared with the last reported error, so a failing text whose fields change every frame
    // logs the same message once. A good layout in between does not clear it.
    if (!layout_.ok() && layout_.error != reportedError_) {
        reportedError_ = layout_.error;
        logLine("ui: text of '" + entity().name() + "': " + layout_.error);
    }
    return layout_;
}

void TextBase::forceLayoutUpdate() {
    refreshLayout();
    // Needed even when nothing changed, as refreshLayout then returns the cached quads with their
    // offsets.
    layout_.resetQuads();
}

std::vector<GlyphQuad>& TextBase::quads() {
    refreshLayout();
    return layout_.quads;
}

float TextBase::renderedWidth() {
    return refreshLayout().width;
}
float TextBase::renderedHeight() {
    return refreshLayout().height;
}

// When the text wraps, it is laid out a second time into a separate cache, so measuring leaves
// layout_ and its moved quads alone.
float TextBase::preferredWidth() {
    TextLayoutOptions o = options();
    if (o.wrapWidth <= 0) return refreshLayout().width;
    o.wrapWidth = 0;
    // Cleared before the comparison, so resizing the rect does not invalidate the unwrapped
    // layout.
    o.area = {};
    if (!unwrappedDone_ || unwrappedText_ != text || !sameOptions(o, unwrappedOptions_)) {
        unwrapped_ = layoutText(UiSystem::of(world()).fonts(), text, o);
        unwrappedText_ = text;
        unwrappedOptions_ = o;
        unwrappedDone_ = true;
    }
    return unwrapped_.width;
}

float TextBase::preferredHeight() {
    return refreshLayout().height;
}

const TextLayout& TextBase::drawLayout(float k) {
    const TextLayout& own = refreshLayout();
    // A scale of 0, below 0 or NaN, or one within 0.01 of 1, draws the own layout.
    if (!own.ok() || !(k > 0) || std::fabs(k - 1) < 0.01f) return own;
    TextLayoutOptions o = laidOutOptions_;
    o.size *= k;
    o.wrapWidth *= k;
    o.area = o.area * k;
    std::string scaledText = richText ? scaleSizeTags(text, k) : text;
    if (!scaledDone_ || scaledText_ != scaledText || !sameOptions(o, scaledOptions_)) {
        scaled_ = layoutText(UiSystem::of(world()).fonts(), scaledText, o);
        scaledText_ = scaledText;
        scaledOptions_ = o;
        scaledDone_ = true;
    }
    // Quads are paired by index below, which needs equal counts.
    if (!scaled_.ok() || scaled_.quads.size() != own.quads.size()) return own;
    // Moved and recoloured characters show the same at every size.
    for (size_t i = 0; i < own.quads.size(); ++i) {
        const GlyphQuad& q = own.quads[i];
        GlyphQuad& s = scaled_.quads[i];
        // Set from the rest position rather than added to the current one, so a reused scaled
        // layout does not drift. With k = 2, a character moved 3 points from rest is drawn 6
        // pixels from its scaled rest position.
        s.position = s.restPosition + (q.position - q.restPosition) * k;
        s.color = q.color;
    }
    return scaled_;
}

float Text::layoutWrapWidth() const {
    // A rect of zero width gives 0 as well, so its text is not wrapped either.
    if (!wrap) return 0;
    return std::max(0.0f, layoutOf(entity()).local.size().x);
}

Vec2 Text::layoutArea() const {
    Vec2 size = layoutOf(entity()).local.size();
    return {std::max(0.0f, size.x), std::max(0.0f, size.y)};
}

Vec2 WorldText::worldSize() {
    const TextLayout& l = refreshLayout();
    Vec2 s = entity().lossyScale();
    // An area 200 points wide at 0.01 units per point and a scale of -1.5 gives 3 world units;
    // fabs keeps the size positive for a mirrored entity.
    return {l.area.x * unitsPerPoint * std::fabs(s.x), l.area.y * unitsPerPoint * std::fabs(s.y)};
}

void WorldText::awake() {
    TextBase::awake();
    if (!(std::isfinite(unitsPerPoint) && unitsPerPoint > 0))
        failField(*this, "unitsPerPoint", "must be above 0");
    if (!(std::isfinite(wrapWidth) && wrapWidth >= 0))
        failField(*this, "wrapWidth", "must be 0 (no wrapping) or more");
}

void WorldText::onEnable() {
    UiSystem::of(world()).add(this);
}
void WorldText::onDisable() {
    if (UiSystem* ui = world().system<UiSystem>()) ui->remove(this);
}

}  // namespace platform
