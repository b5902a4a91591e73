#pragma once
// Sprites: a frame of an SVG (or PNG) image in content, with its size in world units, pivot
// and 9-slice borders. A sprite is named by its content path, "sprites/tree.svg", or by a frame
// of a sheet, "sprites/hero.json#run1" (see docs/rendering.md). Pixels are only made when a
// sprite is drawn, at the size it is drawn (SpriteTextureCache).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/content_error.h"
#include "platform/core/field_codec_fwd.h"
#include "platform/core/math.h"

namespace platform {

class Content;

// Widths of the 9-slice borders in image pixels.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// The image a frame is cut from, shared by every frame of a sheet.
struct SpriteImage {
    std::string file;            // content-relative
    std::filesystem::path path;  // resolved on disk
    bool vector = true;          // SVG (rasterized per size) or a bitmap
    Vec2 size;                   // native size in pixels
};

struct SpriteFrame {
    std::string reference;  // how content names it
    std::shared_ptr<const SpriteImage> image;
    float x = 0, y = 0, width = 0, height = 0;  // the frame in image pixels, from the top-left
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the frame from its bottom-left
    SpriteBorder border;

    Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

// A handle to a sprite frame (empty: draw nothing). Copies share the frame.
class Sprite {
  public:
    Sprite() = default;
    explicit Sprite(std::shared_ptr<const SpriteFrame> frame) : frame_(std::move(frame)) {}

    const SpriteFrame* get() const { return frame_.get(); }
    const SpriteFrame* operator->() const { return frame_.get(); }
    explicit operator bool() const { return frame_ != nullptr; }
    bool operator==(const Sprite& o) const { return frame_ == o.frame_; }
    const std::string& reference() const;
    Vec2 worldSize() const { return frame_ ? frame_->worldSize() : Vec2{}; }

  private:
    std::shared_ptr<const SpriteFrame> frame_;
};

// Reads a sprite through the content's cache. Throws ContentError naming `where` and the
// problem (missing file, unknown frame, malformed sheet, an SVG without a size).
Sprite loadSprite(Content& content, std::string_view reference, const ContentLocation& where = {});

template <>
struct FieldCodec<Sprite> {
    static const char* typeName() { return "sprite"; }
    static void load(const nlohmann::json& v, Sprite& out, LoadContext& ctx);
    static nlohmann::json save(const Sprite& s);
};

}  // namespace platform
