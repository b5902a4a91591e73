/*
 * Turns a sprite reference from content into a shared, cached SpriteFrame. The codec handles null
 * and empty values itself and passes other strings to loadSprite(), which asks the content cache
 * and supplies makeFrame() as the way to fill it. makeFrame() either picks a frame out of a sheet,
 * itself cached by loadSheet(), or builds one frame covering a plain image. Bad references end in
 * throwContentError() with the caller's location.
 */
#include "platform/render/sprite.h"

#include "platform/core/content.h"
#include "platform/core/field_codec.h"
#include "platform/core/world.h"
#include "platform/render/render_config.h"
#include "platform/render/sprite_sheet.h"

namespace platform {

const std::string& Sprite::reference() const {
    // Static, because the function returns a reference and an empty sprite has no frame to own the
    // string.
    static const std::string none;
    return frame_ ? frame_->reference : none;
}

namespace {

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::shared_ptr<const SpriteSheet> loadSheet(Content& content, const std::string& file,
                                             const ContentLocation& where) {
    // The "sheet:" prefix keeps this entry apart from the "sprite:" one that loadSprite() makes,
    // as both can carry the same file name.
    auto sheet = content.cached<const SpriteSheet>("sheet:" + file, [&] {
        auto doc = content.document(file, where);
        return parseSpriteSheet(content, *doc, file);
    });
    return sheet;
}

std::shared_ptr<const SpriteFrame> makeFrame(Content& content, const std::string& reference,
                                             const ContentLocation& where) {
    std::size_t hash = reference.find('#');
    // "sprites/hero.json#run1" gives "sprites/hero.json" and "run1". Without a '#', hash is npos
    // and substr() takes the whole reference as the file.
    std::string file = reference.substr(0, hash);
    std::string frameName = hash == std::string::npos ? "" : reference.substr(hash + 1);
    if (file.empty()) throwContentError(where, "sprite '" + reference + "' names no file");
    if (endsWith(file, ".json")) {
        auto sheet = loadSheet(content, file, where);
        if (frameName.empty()) {
            // A lone frame is unambiguous, so "#frame" may be left out; zero or several frames are
            // an error.
            if (sheet->frames.size() == 1) return sheet->frames.begin()->second;
            throwContentError(where, "sprite '" + reference + "' names a sheet of " +
                                         std::to_string(sheet->frames.size()) +
                                         " frames; add \"#frame\"");
        }
        auto it = sheet->frames.find(frameName);
        if (it == sheet->frames.end()) {
            std::string known;
            for (const auto& [name, f] : sheet->frames) known += (known.empty() ? "" : ", ") + name;
            throwContentError(where, "sprite sheet '" + file + "' has no frame '" + frameName +
                                         "' (frames: " + known + ")");
        }
        return it->second;
    }
    if (hash != std::string::npos)
        throwContentError(where, "sprite '" + reference +
                                     "': only sheets (.json) have frames; name the image alone");
    auto frame = std::make_shared<SpriteFrame>();
    // x, y, pivot and border keep their defaults: the frame starts at the image's top-left corner,
    // has its pivot in the centre and no 9-slice.
    frame->reference = reference;
    frame->image = loadSpriteImage(content, file, where);
    frame->width = frame->image->size.x;
    frame->height = frame->image->size.y;
    frame->pixelsPerUnit = renderConfig(&content).pixelsPerUnit;
    return frame;
}

}  // namespace

Sprite loadSprite(Content& content, std::string_view reference, const ContentLocation& where) {
    std::string key(reference);
    return Sprite(content.cached<const SpriteFrame>(
        "sprite:" + key, [&] { return makeFrame(content, key, where); }));
}

void FieldCodec<Sprite>::load(const nlohmann::json& v, Sprite& out, LoadContext& ctx) {
    if (v.is_null()) {
        out = Sprite();
        return;
    }
    if (!v.is_string()) ctx.fail("expected a sprite path or null, found " + describeJsonType(v));
    if (v.get_ref<const std::string&>().empty()) {
        out = Sprite();
        return;
    }
    if (!ctx.world().hasContent()) ctx.fail("sprites need a content folder");
    out = loadSprite(ctx.world().content(), v.get<std::string>(), ctx.where);
}

nlohmann::json FieldCodec<Sprite>::save(const Sprite& s) {
    return s ? nlohmann::json(s.reference()) : nlohmann::json(nullptr);
}

}  // namespace platform
