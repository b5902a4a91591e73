#pragma once
// Pages of sprite pictures: each picture is packed (stb_rect_pack) into a shared texture with
// a one-pixel border copied from its edges, so that scaled copies never sample a neighbour.
// Pictures too large for a page get a texture of their own. Texture sides are powers of two,
// so texel coordinates survive the trip through texture coordinates exactly; on the software
// renderer a picture's own texture is its exact size instead (SpriteBatch makes its copies
// exact there), as making a texture costs it time by the pixel. The first shared page is
// smaller (the first frame rarely needs more), the later ones full size. A page can
// only be emptied whole: when every page is full, the least used one not drawn this frame is
// handed back to the owner to empty (SpriteTextureCache re-rasterizes what is still needed).
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

struct AtlasSlot {
    int page = -1;
    SDL_Rect rect{};  // the picture inside its page, border excluded
};

class SpriteAtlas {
  public:
    static constexpr int kPageSize = 2048;
    static constexpr int kMaxSharedPages = 8;
    static constexpr int kFirstPageSize = 1024;  // at most; never larger than the others

    SpriteAtlas(SDL_Renderer* renderer, int pageSize = kPageSize,
                int firstPageSize = kFirstPageSize);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Copies an ARGB8888 picture in; nullopt when it finds no room (all shared pages full:
    // empty the one fullestVictim() names and try again) or the texture cannot be made.
    std::optional<AtlasSlot> add(const SDL_Surface& picture);
    void remove(const AtlasSlot& slot);
    // The shared page to empty for room: the one with the fewest pixels in use that was not
    // drawn in `frame`; -1 when every page was.
    int victim(std::int64_t frame) const;
    // Empties a page at once (its slots are no longer valid).
    void clearPage(int page);

    void markUsed(int page, std::int64_t frame);
    SDL_Texture* texture(int page) const;
    int width(int page) const;
    int height(int page) const;

    int pageCount() const;  // pages with a texture
    std::size_t pixelsInUse() const;

  private:
    struct Page;
    std::unique_ptr<Page> makePage(int width, int height, bool shared);
    bool upload(Page& page, const SDL_Rect& at, const SDL_Surface& picture);

    SDL_Renderer* renderer_;
    int pageSize_;
    int firstPageSize_;
    bool software_ = false;
    std::vector<std::unique_ptr<Page>> pages_;  // null where a page was freed
    std::vector<std::uint32_t> staging_;
};

}  // namespace platform
