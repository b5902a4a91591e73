/*
 * Packs ARGB8888 pictures into SDL textures and hands out slots that say where each one lies.
 * add() tries the shared pages in order, then makes a new one, while a large picture gets a page
 * to itself; both ways go through makePage() and upload(). Slots refer to pages by index, so a
 * freed page leaves a null entry that a later page may take. The owner reports drawing through
 * markUsed(), which victim() relies on to choose a page that clearPage() can then empty.
 */
#include "platform/render/sprite_atlas.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr int kBorder = 1;

// Rounds up: 100 gives 128, 64 stays 64, and anything below 2 gives 1.
int powerOfTwoAtLeast(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

}  // namespace

struct SpriteAtlas::Page {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool shared = true;  // a page of many pictures; else one picture's own texture
    stbrp_context packer{};
    std::vector<stbrp_node> nodes;
    int slots = 0;
    std::size_t pixels = 0;
    // Below any frame number from 0 up, so a page not yet drawn can be chosen by victim().
    std::int64_t lastUsed = -1;

    // The packer keeps pointers into `nodes` and into its own context, so neither may move or be
    // resized while in use; pages_ therefore holds pages by pointer. One node per pixel of width
    // lets stb_rect_pack place rectangles without rounding their widths.
    void resetPacker() {
        nodes.assign(static_cast<std::size_t>(width), stbrp_node{});
        stbrp_init_target(&packer, width, height, nodes.data(), static_cast<int>(nodes.size()));
    }
    ~Page() {
        if (texture) SDL_DestroyTexture(texture);
    }
};

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, int pageSize, int firstPageSize)
    : renderer_(renderer), pageSize_(powerOfTwoAtLeast(std::max(64, pageSize))) {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // SDL reports 0 when it knows no limit, and the page size then stays as asked. Otherwise
        // it is halved until it fits, so it remains a power of two: 2048 under a limit of 1500
        // becomes 1024.
        if (info.max_texture_width > 0 && info.max_texture_height > 0) {
            int largest = std::min(info.max_texture_width, info.max_texture_height);
            while (pageSize_ > largest && pageSize_ > 64) pageSize_ >>= 1;
        }
    }
    // Comes after the limit is applied, so that the first page is never larger than the later
    // ones.
    firstPageSize_ = std::min(pageSize_, powerOfTwoAtLeast(std::max(64, firstPageSize)));
}

// Defined here because destroying the page pointers needs the complete Page type, which the header
// only declares.
SpriteAtlas::~SpriteAtlas() = default;

std::unique_ptr<SpriteAtlas::Page> SpriteAtlas::makePage(int width, int height, bool shared) {
    if (!renderer_) return nullptr;
    auto page = std::make_unique<Page>();
    page->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      width, height);
    if (!page->texture) return nullptr;
    SDL_SetTextureBlendMode(page->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(page->texture, SDL_ScaleModeLinear);
    page->width = width;
    page->height = height;
    page->shared = shared;
    // A picture's own page is never packed into, so its packer stays unset.
    if (shared) page->resetPacker();
    return page;
}

bool SpriteAtlas::upload(Page& page, const SDL_Rect& at, const SDL_Surface& picture) {
    // The picture with its edges repeated one pixel outwards.
    int w = picture.w, h = picture.h, pw = w + 2 * kBorder;
    // The buffer is kept between uploads to save allocations. A 3 by 2 picture needs 5 by 4 pixels
    // here.
    staging_.resize(static_cast<std::size_t>(pw) * static_cast<std::size_t>(h + 2 * kBorder));
    for (int y = -kBorder; y < h + kBorder; ++y) {
        // Row -1 repeats row 0 and row h repeats row h - 1; the first and last columns are
        // repeated below in the same way, which fills the corners too.
        int sy = std::clamp(y, 0, h - 1);
        // The pitch is in bytes and may be more than w * 4, so rows are found by it and not by the
        // width.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(picture.pixels) + sy * picture.pitch);
        std::uint32_t* out =
            &staging_[static_cast<std::size_t>(y + kBorder) * static_cast<std::size_t>(pw)];
        out[0] = row[0];
        std::memcpy(out + kBorder, row, static_cast<std::size_t>(w) * 4);
        out[pw - 1] = row[w - 1];
    }
    // `at` is the picture without its border, so the upload starts one pixel further up and left.
    SDL_Rect padded{at.x - kBorder, at.y - kBorder, pw, h + 2 * kBorder};
    return SDL_UpdateTexture(page.texture, &padded, staging_.data(), pw * 4) == 0;
}

std::optional<AtlasSlot> SpriteAtlas::add(const SDL_Surface& picture) {
    if (picture.w <= 0 || picture.h <= 0 || !picture.format ||
        picture.format->format != SDL_PIXELFORMAT_ARGB8888)
        return std::nullopt;
    int pw = picture.w + 2 * kBorder, ph = picture.h + 2 * kBorder;
    // The border counts: with 2048 pages a picture 1022 pixels wide still shares a page, and one
    // of 1023 does not.
    if (pw > pageSize_ / 2 || ph > pageSize_ / 2) {
        // Its own texture.
        auto page = software_ ? makePage(pw, ph, false)
                              : makePage(powerOfTwoAtLeast(pw), powerOfTwoAtLeast(ph), false);
        if (!page) return std::nullopt;
        AtlasSlot slot{-1, {kBorder, kBorder, picture.w, picture.h}};
        // The page is not in pages_ yet, so a failed upload just drops it together with its
        // texture.
        if (!upload(*page, slot.rect, picture)) return std::nullopt;
        page->slots = 1;
        page->pixels = static_cast<std::size_t>(picture.w) * static_cast<std::size_t>(picture.h);
        // Taking a freed entry first keeps the indices in existing slots unchanged and the vector
        // short.
        auto free = std::find(pages_.begin(), pages_.end(), nullptr);
        slot.page = static_cast<int>(free - pages_.begin());
        if (free == pages_.end())
            pages_.push_back(std::move(page));
        else
            *free = std::move(page);
        return slot;
    }
    stbrp_rect r{0, pw, ph, 0, 0, 0};
    auto packInto = [&](int index) -> std::optional<AtlasSlot> {
        Page& page = *pages_[static_cast<std::size_t>(index)];
        // The same rectangle is offered to page after page, so the result of the last attempt is
        // cleared first.
        r.was_packed = 0;
        stbrp_pack_rects(&page.packer, &r, 1);
        if (!r.was_packed) return std::nullopt;
        AtlasSlot slot{index, {r.x + kBorder, r.y + kBorder, picture.w, picture.h}};
        if (!upload(page, slot.rect, picture)) return std::nullopt;
        page.slots += 1;
        page.pixels += static_cast<std::size_t>(picture.w) * static_cast<std::size_t>(picture.h);
        return slot;
    };
    int shared = 0;
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i] && pages_[i]->shared) {
            ++shared;
            if (auto slot = packInto(static_cast<int>(i))) return slot;
        }
    // Only shared pages count towards the limit; pictures with their own texture do not.
    if (shared >= kMaxSharedPages) return std::nullopt;
    // The first page is smaller, unless the picture would not fit into it.
    int side =
        shared == 0 && pw <= firstPageSize_ && ph <= firstPageSize_ ? firstPageSize_ : pageSize_;
    auto page = makePage(side, side, true);
    if (!page) return std::nullopt;
    auto free = std::find(pages_.begin(), pages_.end(), nullptr);
    int index = static_cast<int>(free - pages_.begin());
    if (free == pages_.end())
        pages_.push_back(std::move(page));
    else
        *free = std::move(page);
    return packInto(index);
}

void SpriteAtlas::remove(const AtlasSlot& slot) {
    if (slot.page < 0 || slot.page >= static_cast<int>(pages_.size())) return;
    auto& page = pages_[static_cast<std::size_t>(slot.page)];
    if (!page) return;
    page->slots -= 1;
    // The count is unsigned, so the subtraction is capped to keep it from wrapping below zero.
    page->pixels -= std::min(page->pixels, static_cast<std::size_t>(slot.rect.w) *
                                               static_cast<std::size_t>(slot.rect.h));
    // Space in a page is only taken back once the page is empty.
    if (page->slots <= 0) clearPage(slot.page);
}

void SpriteAtlas::clearPage(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    auto& page = pages_[static_cast<std::size_t>(index)];
    if (!page) return;
    // An empty shared page is kept for what comes next, unless there is another empty one.
    bool keep = page->shared && std::none_of(pages_.begin(), pages_.end(), [&](const auto& p) {
                    return p && p != page && p->shared && p->slots == 0;
                });
    if (keep) {
        page->slots = 0;
        page->pixels = 0;
        page->resetPacker();
    } else {
        // The entry becomes null instead of being erased, since erasing would shift the page
        // indices held by other slots.
        page.reset();
    }
}

// Pages drawn in `frame` are passed over even if nearly empty: with 900, 400 and 700 pixels in use
// and the second just drawn, the third is chosen. On a tie the lower index wins.
int SpriteAtlas::victim(std::int64_t frame) const {
    int best = -1;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const auto& p = pages_[i];
        if (!p || !p->shared || p->lastUsed >= frame) continue;
        if (best < 0 || p->pixels < pages_[static_cast<std::size_t>(best)]->pixels)
            best = static_cast<int>(i);
    }
    return best;
}

void SpriteAtlas::markUsed(int page, std::int64_t frame) {
    if (page >= 0 && page < static_cast<int>(pages_.size()) &&
        pages_[static_cast<std::size_t>(page)])
        pages_[static_cast<std::size_t>(page)]->lastUsed = frame;
}

SDL_Texture* SpriteAtlas::texture(int page) const {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return nullptr;
    const auto& p = pages_[static_cast<std::size_t>(page)];
    return p ? p->texture : nullptr;
}

// `page` must be an index into pages_; a freed entry gives 0.
int SpriteAtlas::width(int page) const {
    const auto& p = pages_[static_cast<std::size_t>(page)];
    return p ? p->width : 0;
}

int SpriteAtlas::height(int page) const {
    const auto& p = pages_[static_cast<std::size_t>(page)];
    return p ? p->height : 0;
}

int SpriteAtlas::pageCount() const {
    return static_cast<int>(
        std::count_if(pages_.begin(), pages_.end(), [](const auto& p) { return p != nullptr; }));
}

// Counts picture pixels only, without borders or unused page space.
std::size_t SpriteAtlas::pixelsInUse() const {
    std::size_t n = 0;
    for (const auto& p : pages_)
        if (p) n += p->pixels;
    return n;
}

}  // namespace platform
