/*
 * Turns a sheet's JSON document into read-only frames and finds the native size of the image files
 * they cut from. parseSpriteSheet reads the sheet-wide defaults first (pixels per unit, pivot,
 * image), because each frame takes from them what it does not set itself. Images go through
 * loadSpriteImage, which reads an SVG's size from its checked text and a PNG's from its header,
 * and shares the result through the content cache under the file's name. The first mistake throws
 * with the file, frame and key, so a sheet is returned whole or not at all.
 */
#include "platform/render/sprite_sheet.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/content.h"
#include "platform/render/render_config.h"
#include "platform/render/svg_size.h"

namespace platform {

namespace {

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// A file that cannot be opened gives an empty string, not an error; the size readers then refuse
// it as they would a damaged picture.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Width and height from a PNG's header chunk, so that the picture is decoded only when drawn.
std::optional<Vec2> pngSize(const std::string& bytes) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The header needs 24 bytes: 8 of signature, 4 of chunk length, 4 of chunk type at offset 12,
    // then width at 16 and height at 20. The reads below rely on this check.
    if (bytes.size() < 24) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]) != signature[i])
            return std::nullopt;
    if (bytes.compare(12, 4, "IHDR") != 0) return std::nullopt;
    // PNG numbers are big-endian, so the first byte is shifted furthest: 00 00 01 2C gives 1 * 256
    // + 44 = 300. The unsigned cast keeps bytes of 0x80 and up from turning negative.
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    std::uint32_t w = be32(16), h = be32(20);
    // A side of 0 or above 16384 counts as unreadable, which also keeps the values exact as
    // floats.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

struct SheetReader {
    Content& content;
    const std::string& file;
    ContentLocation at(const std::string& frame, const std::string& key) const {
        return {file, frame.empty() ? "" : "frame " + frame, "", key};
    }
    // It never returns, so the code after a failed check may take the checked value for granted.
    [[noreturn]] void fail(const std::string& frame, const std::string& key,
                           const std::string& problem) const {
        throwContentError(at(frame, key), problem);
    }
    std::vector<float> numbers(const nlohmann::json& v, std::size_t count, const std::string& frame,
                               const char* key) const {
        // The count must match exactly, so callers index the result without checking its length.
        if (!v.is_array() || v.size() != count)
            fail(frame, key, "expected an array of " + std::to_string(count) + " numbers");
        std::vector<float> out;
        for (const auto& n : v) {
            if (!n.is_number()) fail(frame, key, "expected numbers");
            out.push_back(n.get<float>());
        }
        return out;
    }
    float positive(const nlohmann::json& v, const std::string& frame, const char* key) const {
        if (!v.is_number() || v.get<double>() <= 0) fail(frame, key, "expected a number above 0");
        return v.get<float>();
    }
    std::string path(const nlohmann::json& v, const std::string& frame, const char* key) const {
        if (!v.is_string() || v.get<std::string>().empty())
            fail(frame, key, "expected a content path of an .svg or .png file");
        return v.get<std::string>();
    }
};

}  // namespace

std::shared_ptr<const SpriteImage> loadSpriteImage(Content& content, const std::string& file,
                                                   const ContentLocation& where) {
    return content.cached<const SpriteImage>("image:" + file, [&] {
        auto image = std::make_shared<SpriteImage>();
        image->file = file;
        // Endings are compared with their case, so "a.PNG" counts as neither kind and is refused.
        image->vector = endsWith(file, ".svg");
        if (!image->vector && !endsWith(file, ".png"))
            throwContentError(where, "sprite image '" + file + "' must be an .svg or .png file");
        image->path = content.resolve(file, where);
        if (!std::filesystem::is_regular_file(image->path))
            throwContentError(where, "sprite image '" + file + "' does not exist");
        std::string bytes = readFile(image->path);
        if (image->vector) {
            SvgHeader svg = readSvgHeader(bytes);
            if (!svg.usable()) throwContentError(where, "SVG '" + file + "' " + svg.problem);
            image->size = svg.size;
        } else {
            auto size = pngSize(bytes);
            if (!size) throwContentError(where, "'" + file + "' is not a readable PNG");
            image->size = *size;
        }
        return image;
    });
}

std::shared_ptr<const SpriteSheet> parseSpriteSheet(Content& content, const nlohmann::json& doc,
                                                    const std::string& file) {
    SheetReader r{content, file};
    if (!doc.is_object()) r.fail("", "", "a sprite sheet is a JSON object with \"frames\"");
    // An unknown key fails here, where a misspelt one would otherwise leave a default in place
    // unnoticed; "comment" is let through and never read.
    for (const auto& [key, value] : doc.items())
        if (key != "image" && key != "pixelsPerUnit" && key != "pivot" && key != "frames" &&
            key != "comment")
            r.fail("", key, "unknown key (known: image, pixelsPerUnit, pivot, frames)");
    // Frames without a value of their own use this one; the render config is asked only when the
    // sheet has none.
    float ppu = doc.contains("pixelsPerUnit")
                    ? r.positive(doc["pixelsPerUnit"], "", "pixelsPerUnit")
                    : renderConfig(&content).pixelsPerUnit;
    Vec2 pivot{0.5f, 0.5f};
    if (doc.contains("pivot")) {
        auto p = r.numbers(doc["pivot"], 2, "", "pivot");
        pivot = {p[0], p[1]};
    }
    std::shared_ptr<const SpriteImage> sheetImage;
    if (doc.contains("image"))
        sheetImage = loadSpriteImage(content, r.path(doc["image"], "", "image"), r.at("", "image"));
    if (!doc.contains("frames") || !doc["frames"].is_object() || doc["frames"].empty())
        r.fail("", "frames", "expected an object mapping frame names to frames");

    auto sheet = std::make_shared<SpriteSheet>();
    sheet->file = file;
    for (const auto& [name, f] : doc["frames"].items()) {
        // The name follows a '#' in the frame's reference, as in "hero.json#run", so a '#' inside
        // it would make the split point ambiguous.
        if (name.empty() || name.find('#') != std::string::npos)
            r.fail(name, "", "frame names must be non-empty and must not contain '#'");
        if (!f.is_object()) r.fail(name, "", "a frame is an object (rect, image, pivot, border)");
        for (const auto& [key, value] : f.items())
            if (key != "rect" && key != "image" && key != "pivot" && key != "border" &&
                key != "pixelsPerUnit" && key != "comment")
                r.fail(name, key, "unknown key (known: rect, image, pivot, border, pixelsPerUnit)");
        auto frame = std::make_shared<SpriteFrame>();
        frame->reference = file + "#" + name;
        frame->pixelsPerUnit = f.contains("pixelsPerUnit")
                                   ? r.positive(f["pixelsPerUnit"], name, "pixelsPerUnit")
                                   : ppu;
        frame->pivot = pivot;
        if (f.contains("image"))
            frame->image =
                loadSpriteImage(content, r.path(f["image"], name, "image"), r.at(name, "image"));
        else if (sheetImage)
            frame->image = sheetImage;
        else
            r.fail(name, "image", "the frame has no image and the sheet names none");
        // Without a rect the frame is the whole image. The rect has to be read before the border,
        // which is checked against the frame's final width and height.
        Vec2 size = frame->image->size;
        frame->width = size.x;
        frame->height = size.y;
        if (f.contains("rect")) {
            auto rect = r.numbers(f["rect"], 4, name, "rect");
            // The sum may pass the image's edge by 0.01 pixel to allow for rounding: in an image
            // 64 wide, 32 + 32.005 is accepted and 32 + 32.5 is not.
            if (rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 ||
                rect[0] + rect[2] > size.x + 0.01f || rect[1] + rect[3] > size.y + 0.01f)
                r.fail(name, "rect",
                       "[x, y, width, height] must lie inside the image (" +
                           std::to_string(static_cast<int>(size.x)) + "x" +
                           std::to_string(static_cast<int>(size.y)) + " px)");
            frame->x = rect[0];
            frame->y = rect[1];
            frame->width = rect[2];
            frame->height = rect[3];
        }
        if (f.contains("pivot")) {
            auto p = r.numbers(f["pivot"], 2, name, "pivot");
            frame->pivot = {p[0], p[1]};
        }
        if (f.contains("border")) {
            auto b = r.numbers(f["border"], 4, name, "border");
            for (float v : b)
                if (v < 0) r.fail(name, "border", "borders cannot be negative");
            // Opposite borders may meet but not overlap: in a frame 32 wide, left 20 and right 12
            // pass, leaving no centre, while left 20 and right 13 fail.
            if (b[0] + b[2] > frame->width || b[1] + b[3] > frame->height)
                r.fail(name, "border", "[left, bottom, right, top] are wider than the frame");
            frame->border = {b[0], b[1], b[2], b[3]};
        }
        sheet->frames.emplace(name, std::move(frame));
    }
    return sheet;
}

}  // namespace platform
