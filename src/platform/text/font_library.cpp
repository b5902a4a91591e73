/*
 * Opens SDL_ttf fonts on demand by logical name and keeps them until the library ends or the name
 * is registered again. A request is turned into a key of name, face, rounded size and style; that
 * key is looked up among the open fonts, then among the remembered failures, and only then are
 * files touched. Registration must therefore clear both maps for the name, and the fonts must
 * close before SDL_ttf is shut down.
 */
#include "platform/text/font_library.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>

namespace platform {
namespace {

bool fileExists(const std::string& path) {
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return true;
    }
    return false;
}

}  // namespace

FontLibrary::FontLibrary() {
    // TTF_Init counts its callers, so several libraries (and tests) may live side by side.
    started_ = TTF_Init() == 0;
    if (!started_) startError_ = std::string("SDL_ttf could not start: ") + TTF_GetError();
    registerFont("latin", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                           "fonts-dejavu-core", false, 0, "cjk"});
    registerFont("cjk", {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                         "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", "fonts-noto-cjk",
                         true, 0, "latin"});
}

FontLibrary::~FontLibrary() {
    fonts_.clear();  // every font closes before SDL_ttf stops
    if (started_) TTF_Quit();
}

void FontLibrary::registerFont(const std::string& name, FontFiles files) {
    files_[name] = std::move(files);
    // The key holds no path, so old entries would go on answering for the new files. Closing the
    // fonts ends the pointers handed out under this name.
    std::erase_if(fonts_, [&](const auto& entry) { return std::get<0>(entry.first) == name; });
    std::erase_if(failures_, [&](const auto& entry) { return std::get<0>(entry.first) == name; });
}

bool FontLibrary::hasFont(std::string_view name) const {
    return files_.find(name) != files_.end();
}

std::string_view FontLibrary::fallbackOf(std::string_view name) const {
    auto it = files_.find(name);
    return it == files_.end() ? std::string_view{} : std::string_view(it->second.fallback);
}

void FontLibrary::setCjkLanguage(Language language) {
    // No cache is cleared: the face is part of the key, so the next request opens or finds the
    // other region's font and pointers to the former one stay valid.
    cjkLanguage_ = language;
}

long FontLibrary::cjkFaceIndex(Language language) {
    switch (language) {
        case Language::Korean:
            return 1;
        case Language::Chinese:
            return 2;
        default:
            return 0;
    }
}

TTF_Font* FontLibrary::font(std::string_view name, float size, bool bold, bool italic,
                            std::string* error) {
    auto fail = [&](const std::string& message) -> TTF_Font* {
        if (error) *error = message;
        return nullptr;
    };
    if (!started_) return fail(startError_);
    auto files = files_.find(name);
    if (files == files_.end()) return fail("unknown font \"" + std::string(name) + "\"");
    const FontFiles& f = files->second;
    if (!std::isfinite(size))
        return fail("font \"" + std::string(name) + "\": size is not a number");
    // Clamped before rounding, so the result fits an int: 0.2 gives 1 and 5000 gives 1000. Sizes
    // are shared after rounding, 15.6 and 16.2 both being 16.
    int points = static_cast<int>(std::lround(std::fmin(std::fmax(size, 1.0f), 1000.0f)));
    long face = f.regionalCollection ? cjkFaceIndex(cjkLanguage_) : f.faceIndex;
    Key key{std::string(name), face, points, bold, italic};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    if (auto it = failures_.find(key); it != failures_.end()) return fail(it->second);

    bool realBold = bold && !f.bold.empty();
    const std::string& path = realBold ? f.bold : f.regular;
    std::string message;
    TTF_Font* opened = nullptr;
    if (!fileExists(path)) {
        message = "font \"" + std::string(name) + "\": " + path + " is missing (install the " +
                  "Debian package " + f.package + ")";
    } else if (!(opened = TTF_OpenFontIndex(path.c_str(), points, face))) {
        message = "font \"" + std::string(name) + "\": cannot open " + path + " (face " +
                  std::to_string(face) + "): " + TTF_GetError() + " (reinstall " + f.package + ")";
    }
    if (!opened) {
        failures_[key] = message;
        return fail(message);
    }
    // SDL_ttf thickens the glyphs only when no bold file is registered; doing it on a real bold
    // face would embolden it twice.
    int style = (italic ? TTF_STYLE_ITALIC : 0) | (bold && !realBold ? TTF_STYLE_BOLD : 0);
    TTF_SetFontStyle(opened, style);
    fonts_.emplace(key, opened);
    return opened;
}

// Italic is not tried, since it is a style set on the same files. The fonts opened here at 16
// points stay in the cache.
std::string FontLibrary::check(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        for (bool bold : {false, true}) {
            std::string error;
            if (!font(name, 16, bold, false, &error)) return error;
        }
    }
    return "";
}

}  // namespace platform
