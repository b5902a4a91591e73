#pragma once
// Fonts by logical name and size, opened once and kept. Two names come ready: "latin"
// (DejaVu Sans, Latin and Cyrillic; Debian package fonts-dejavu-core) and "cjk" (Noto Sans
// CJK, which also covers Latin and Cyrillic; package fonts-noto-cjk). Each falls back on the
// other for glyphs it lacks, so mixed strings render.
//
// Noto Sans CJK is a collection with one face per region (0 Japanese, 1 Korean, 2 Simplified
// Chinese, ...); the shapes of shared ideographs differ by region, so the face follows the
// language the CJK text is in (setCjkLanguage; Japanese until told otherwise).
//
// Every (name, face, size, style) is its own SDL_ttf font: pointers stay valid and nothing
// is resized under a caller. A CJK face costs about 2.5 MB, so texts should keep to a few
// sizes (a Latin face costs about 0.1 MB).
//
// Nothing here throws: a font that cannot be opened gives nullptr and a message naming the
// file and the package that provides it.
#include <SDL2/SDL_ttf.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/text/language.h"

namespace platform {

struct FontFiles {
    std::string regular;              // path of the regular face
    std::string bold;                 // path of the bold face ("" : the regular one, emboldened)
    std::string package;              // where the files come from, for the error message
    bool regionalCollection = false;  // a CJK collection whose face follows setCjkLanguage
    long faceIndex = 0;               // face in the file when not a regional collection
    std::string fallback;             // logical font for glyphs this one lacks ("" : none)
};

class FontLibrary {
  public:
    FontLibrary();  // starts SDL_ttf (no window needed) and registers "latin" and "cjk"
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Adds or replaces a logical font; fonts already opened under that name are closed.
    void registerFont(const std::string& name, FontFiles files);
    bool hasFont(std::string_view name) const;
    std::string_view fallbackOf(std::string_view name) const;

    // The region of the CJK collections' face: Japanese, Chinese (Simplified) or Korean; any
    // other language keeps Japanese.
    void setCjkLanguage(Language language);
    static long cjkFaceIndex(Language language);

    // The font of a logical name at a size in points (rounded, 1..1000) and style. Italic is
    // slanted by SDL_ttf. Cached: the same request gives the same pointer for the library's
    // lifetime. nullptr (and a message in `error`) when the name is unknown or a file is
    // missing or unreadable.
    TTF_Font* font(std::string_view name, float size, bool bold = false, bool italic = false,
                   std::string* error = nullptr);

    // Opens each named font once; "" when all open, else the first problem. For a clear
    // failure at start-up instead of at the first text.
    std::string check(std::initializer_list<std::string_view> names);

    size_t openFontCount() const { return fonts_.size(); }

  private:
    using Key = std::tuple<std::string, long, int, bool, bool>;  // name, face, size, bold, italic
    struct CloseFont {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };

    bool started_ = false;
    std::string startError_;
    Language cjkLanguage_ = Language::Japanese;
    std::map<std::string, FontFiles, std::less<>> files_;
    std::map<Key, std::unique_ptr<TTF_Font, CloseFont>> fonts_;
    std::map<Key, std::string> failures_;  // so a missing file is not retried for every text
};

}  // namespace platform
