/*
 * Paints the widget trees and world texts of one frame onto an SDL renderer. draw is the entry: it
 * drops pictures of destroyed texts, then paints world-space canvases, world texts and screen
 * canvases, in that order. drawTree walks a canvas from its root, passing the layout down and
 * sending images and texts to drawImage and drawText. Texts go through a cache of textures keyed
 * by the text's address, so dead entries must be dropped before any drawing, and the cached
 * textures belong to the renderer that was last passed in.
 */
#include "platform/ui/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_draw.h"
#include "platform/text/text_render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {

SDL_Color sdlColor(Color c) {
    return {colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a)};
}

// The result depends on the order of the bytes, so the same values fed in another order give
// another key.
std::uint64_t mix(std::uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
// Hashes the raw bytes of a value, so it suits plain scalars. A struct with padding could give
// different keys for equal values, which is why layoutKey feeds its fields one by one. 0.0 and
// -0.0 also differ here, which merely costs a redraw.
template <class T>
std::uint64_t mixValue(std::uint64_t h, const T& v) {
    return mix(h, &v, sizeof v);
}

// What the picture of a layout depends on: every quad where and how it is now.
std::uint64_t layoutKey(const TextLayout& layout) {
    std::uint64_t h = 1469598103934665603ull;
    h = mixValue(h, layout.area.x);
    h = mixValue(h, layout.area.y);
    for (const GlyphQuad& q : layout.quads) {
        h = mixValue(h, q.position.x);
        h = mixValue(h, q.position.y);
        h = mixValue(h, q.color.r);
        h = mixValue(h, q.color.g);
        h = mixValue(h, q.color.b);
        h = mixValue(h, q.color.a);
        h = mixValue(h, q.codePoint);
        h = mixValue(h, q.font);
    }
    return h;
}

// The canvas has y up and the screen y down, so the box's top-left is (min.x, max.y). Taking
// minimums and absolute differences keeps the size non-negative when the two corners come out
// swapped.
SDL_FRect screenRect(const Canvas& canvas, const UiBox& box) {
    Vec2 a = canvas.toScreen({box.min.x, box.max.y});
    Vec2 b = canvas.toScreen({box.max.x, box.min.y});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace

void fillRoundedRect(SDL_Renderer* renderer, const SDL_FRect& r, float radius, Color color) {
    // drawImage counts on this: an outline wider than half the image leaves an inner rect of
    // negative size, and then the outline alone shows.
    if (r.w <= 0 || r.h <= 0) return;
    // Half the shorter side is the limit, beyond which the arcs would overlap: a 40 by 10 rect
    // with radius 8 gets radius 5 and round ends.
    radius = std::min({radius, r.w * 0.5f, r.h * 0.5f});
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (radius < 0.5f) {
        SDL_Color c = sdlColor(color);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer, &r);
        return;
    }
    // A fan around the centre through the four corner arcs.
    constexpr int kArcSteps = 8;
    const SDL_Color c = sdlColor(color);
    std::vector<SDL_Vertex> v;
    v.push_back({{r.x + r.w * 0.5f, r.y + r.h * 0.5f}, c, {0, 0}});
    // The order must follow the angle below, which turns from right to top to left to bottom:
    // top-right, top-left, bottom-left, bottom-right. Another order would make the fan cross
    // itself.
    const SDL_FPoint centres[4] = {{r.x + r.w - radius, r.y + radius},
                                   {r.x + radius, r.y + radius},
                                   {r.x + radius, r.y + r.h - radius},
                                   {r.x + r.w - radius, r.y + r.h - radius}};
    for (int corner = 0; corner < 4; ++corner)
        for (int s = 0; s <= kArcSteps; ++s) {
            // Corner 1 runs from 90 to 180 degrees: s = 0 gives 90, s = 4 gives 135 and s = 8
            // gives 180. The sine is subtracted because y grows downwards.
            float angle =
                static_cast<float>(M_PI) * 0.5f * (corner + static_cast<float>(s) / kArcSteps);
            v.push_back({{centres[corner].x + std::cos(angle) * radius,
                          centres[corner].y - std::sin(angle) * radius},
                         c,
                         {0, 0}});
        }
    std::vector<int> indices;
    // Nine points for each of four corners give 36 rim points after the centre at index 0, so 36
    // triangles. The last one closes the fan by going back to point 1.
    int rim = static_cast<int>(v.size()) - 1;
    for (int i = 1; i <= rim; ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i == rim ? 1 : i + 1);
    }
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// The map holds bare texture pointers, so they have to be destroyed by hand.
UiPainter::~UiPainter() {
    for (auto& [text, picture] : texts_)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
}

// A text created at the address of a destroyed one would otherwise find the old entry in the map.
// erase hands back the next iterator, so the loop advances by itself only when it keeps an entry.
void UiPainter::forgetDead() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (!*it->second.life) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiPainter::draw(World& world, UiSystem& ui, SDL_Renderer* renderer) {
    if (!renderer) return;
    if (renderer != renderer_) {
        // A new renderer: textures of the old one are no use.
        for (auto& [text, picture] : texts_)
            if (picture.texture) SDL_DestroyTexture(picture.texture);
        texts_.clear();
        renderer_ = renderer;
    }
    RenderSystem* render = RenderSystem::find(world);
    // Fetched anew for each draw. Without a render system it is null, and drawImage then skips
    // sprites but still paints flat shapes.
    sprites_ = render ? &render->textures() : nullptr;
    forgetDead();

    std::vector<Canvas*> canvases = ui.canvasesInDrawOrder();
    // This split works because canvasesInDrawOrder puts all world-space canvases first; the first
    // screen canvas ends their range.
    auto worldEnd = std::find_if(canvases.begin(), canvases.end(),
                                 [](const Canvas* c) { return !c->worldSpace(); });
    for (auto it = canvases.begin(); it != worldEnd; ++it)
        if ((*it)->isActiveAndEnabled()) drawTree(rootLayout(**it), (*it)->entity());

    // A copy, so that sorting leaves the system's own list in the order the texts were enabled.
    std::vector<WorldText*> worldTexts = ui.worldTexts();
    std::stable_sort(
        worldTexts.begin(), worldTexts.end(),
        [](const WorldText* a, const WorldText* b) { return a->sortOrder < b->sortOrder; });
    float perUnit = pixelsPerWorldUnit(world);
    for (WorldText* t : worldTexts) {
        if (!t->isActiveAndEnabled() || perUnit <= 0) continue;
        auto anchor = worldToScreen(world, t->entity().position());
        if (!anchor) continue;
        // Screen pixels per layout unit: 0.01 units per point, 100 pixels per unit and a scale of
        // 2 give 2. The absolute value keeps a mirrored entity's text drawable, since drawText
        // refuses a k that is not positive.
        float k = t->unitsPerPoint * perUnit * std::fabs(t->entity().lossyScale().y);
        const TextLayout& layout = t->refreshLayout();
        Vec2 align{0, 0};
        HorizontalAlign h = horizontalOf(t->alignment);
        VerticalAlign v = verticalOf(t->alignment);
        align.x = h == HorizontalAlign::Left ? 0 : (h == HorizontalAlign::Center ? 0.5f : 1);
        align.y = v == VerticalAlign::Top ? 0 : (v == VerticalAlign::Middle ? 0.5f : 1);
        // The anchor is the point the alignment refers to, so the area is shifted by its aligned
        // fraction. A centred, middle text of area 200 by 40 at k = 2 starts 200 pixels left of
        // and 40 above the anchor.
        drawText(
            *t, k,
            {anchor->x - align.x * layout.area.x * k, anchor->y - align.y * layout.area.y * k});
    }

    for (auto it = worldEnd; it != canvases.end(); ++it)
        if ((*it)->isActiveAndEnabled()) drawTree(rootLayout(**it), (*it)->entity());
}

void UiPainter::drawTree(const UiLayout& layout, const Entity& entity) {
    // An inactive entity hides its whole subtree, because the walk stops before its children.
    if (!entity.activeSelf() || !layout.canvas) return;
    // Image, then text, then children: a label lies on its own background and children cover both.
    if (Image* image = entity.getComponent<Image>(); image && image->enabled())
        drawImage(*image, layout);
    if (Text* text = entity.getComponent<Text>(); text && text->enabled()) {
        UiBox box = layout.canvasBox();
        Vec2 topLeft = layout.canvas->toScreen({box.min.x, box.max.y});
        float k = layout.canvas->pixelsPerUnit() * std::fabs(layout.space.scale.y);
        drawText(*text, k, topLeft);
    }
    for (const Entity* child : entity.children()) drawTree(childLayout(layout, *child), *child);
}

void UiPainter::drawImage(const Image& image, const UiLayout& layout) {
    SDL_FRect rect = screenRect(*layout.canvas, layout.canvasBox());
    Color color = image.drawnColor();
    if (color.a <= 0 || rect.w <= 0 || rect.h <= 0) return;
    float k = layout.canvas->pixelsPerUnit() * std::fabs(layout.space.scale.y);
    if (const SpriteFrame* frame = image.sprite.get()) {
        if (!sprites_) return;
        if (image.preserveAspect && frame->width > 0 && frame->height > 0) {
            // The smaller ratio makes the whole sprite fit: a 50 by 100 frame in a 200 by 100 rect
            // gets fit 1, and is drawn 50 wide, 75 pixels in from the left.
            float fit = std::min(rect.w / frame->width, rect.h / frame->height);
            float w = frame->width * fit, h = frame->height * fit;
            rect = {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
        }
        // One sprite pixel is one canvas unit at 100 pixels per world unit.
        float imageScale = k * (frame->pixelsPerUnit > 0 ? 100 / frame->pixelsPerUnit : 1);
        drawSpriteInRect(renderer_, *sprites_, *frame, rect, {color, image.type}, imageScale);
        return;
    }
    float radius = image.cornerRadius * k;
    float outline = image.outlineWidth * k;
    if (outline > 0) {
        Color oc = image.outlineColor;
        oc.a *= color.a;
        // The outline is the full shape filled in its own colour, with the image painted over it,
        // inset on all sides. Reducing the radius by the same width keeps both curves concentric:
        // radius 12 and outline 3 give an inner radius of 9.
        fillRoundedRect(renderer_, rect, radius, oc);
        rect = {rect.x + outline, rect.y + outline, rect.w - 2 * outline, rect.h - 2 * outline};
        radius = std::max(0.0f, radius - outline);
    }
    fillRoundedRect(renderer_, rect, radius, color);
}

void UiPainter::drawText(TextBase& text, float k, Vec2 topLeft) {
    // Written as a negation so that a NaN scale is turned away too.
    if (!(k > 0) || text.text.empty()) return;
    const TextLayout& layout = text.drawLayout(k);
    if (!layout.ok() || layout.quads.empty()) return;
    TextPicture& picture = texts_[&text];
    picture.life = text.lifeToken();
    // The scale is part of the key because layoutKey leaves out the size of the quads. topLeft is
    // not, so a text that merely moves keeps its picture.
    std::uint64_t key = mixValue(layoutKey(layout), k);
    if (!picture.texture || picture.key != key) {
        // Cover the area and every character, also those moved out of it.
        Vec2 lo{0, 0}, hi = layout.area;
        for (const GlyphQuad& q : layout.quads) {
            // A quad 20 pixels high is padded by 12, so one at the layout's origin gives a
            // negative origin for the picture.
            float pad = q.size.y * 0.5f + 2;
            lo = {std::min(lo.x, q.position.x - pad), std::min(lo.y, q.position.y - pad)};
            hi = {std::max(hi.x, q.position.x + q.size.x + pad),
                  std::max(hi.y, q.position.y + q.size.y + pad)};
        }
        // Whole pixels, so that shifting the layout by -lo does not change where characters fall
        // within a pixel.
        lo = {std::floor(lo.x), std::floor(lo.y)};
        int w = std::clamp(static_cast<int>(std::ceil(hi.x - lo.x)), 1, 4096);
        int h = std::clamp(static_cast<int>(std::ceil(hi.y - lo.y)), 1, 4096);
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        if (!surface) return;
        std::memset(surface->pixels, 0,
                    static_cast<size_t>(surface->pitch) * static_cast<size_t>(h));
        // On failure the old texture and key stay as they were, so the next draw tries again.
        if (!renderText(layout, surface.get(), {-lo.x, -lo.y})) return;
        if (picture.texture) SDL_DestroyTexture(picture.texture);
        picture.texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
        if (!picture.texture) return;
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        picture.key = key;
        picture.origin = lo;
        picture.size = {static_cast<float>(w), static_cast<float>(h)};
    }
    // The picture is copied unscaled at a whole pixel position, which keeps its pixels on the
    // screen's grid.
    SDL_FRect dst{std::round(topLeft.x + picture.origin.x),
                  std::round(topLeft.y + picture.origin.y), picture.size.x, picture.size.y};
    SDL_RenderCopyF(renderer_, picture.texture, nullptr, &dst);
}

}  // namespace platform
