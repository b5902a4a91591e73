// Atlas pages: pictures packed without overlapping, each inside a border of its own edge
// pixels; large pictures on textures of their own (their exact size on the software renderer,
// whose copies from them are exact at any texel); power-of-two shared pages, the first one
// smaller; a page emptied whole, and only one not drawn in this frame offered for emptying.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_batch.h"

namespace {

using platform::AtlasSlot;
using platform::SpriteAtlas;

class Atlas : public testing::Test {
  protected:
    Atlas() {
        frame_ = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(frame_);
    }
    ~Atlas() override {
        pictures_.clear();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(frame_);
    }
    // A picture whose every pixel is its own colour: (x, y, id).
    SDL_Surface& picture(int w, int h, int id = 0) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                    0xFF000000u | static_cast<Uint32>(x) << 16 | static_cast<Uint32>(y) << 8 |
                    static_cast<Uint32>(id);
        pictures_.emplace_back(s, SDL_FreeSurface);
        return *s;
    }
    Uint32 drawn(int x, int y) const {
        return static_cast<const Uint32*>(frame_->pixels)[y * frame_->pitch / 4 + x];
    }
    static bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
        // Borders included: one pixel around each picture is its own.
        return a.x - 1 < b.x + b.w + 1 && b.x - 1 < a.x + a.w + 1 && a.y - 1 < b.y + b.h + 1 &&
               b.y - 1 < a.y + a.h + 1;
    }
    static bool powerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

    SDL_Surface* frame_;
    SDL_Renderer* renderer_;
    std::vector<std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>> pictures_;
};

TEST_F(Atlas, PacksPicturesApartInsideTheirPages) {
    SpriteAtlas atlas(renderer_, 256);
    std::mt19937 random(5);
    std::vector<AtlasSlot> slots;
    for (int i = 0; i < 120; ++i) {
        int w = 1 + static_cast<int>(random() % 60), h = 1 + static_cast<int>(random() % 60);
        auto slot = atlas.add(picture(w, h));
        ASSERT_TRUE(slot) << "picture " << i;
        EXPECT_EQ(slot->rect.w, w);
        EXPECT_EQ(slot->rect.h, h);
        EXPECT_GE(slot->rect.x, 1);
        EXPECT_GE(slot->rect.y, 1);
        EXPECT_LE(slot->rect.x + w + 1, atlas.width(slot->page));
        EXPECT_LE(slot->rect.y + h + 1, atlas.height(slot->page));
        for (const AtlasSlot& other : slots) {
            if (other.page == slot->page) {
                EXPECT_FALSE(overlap(other.rect, slot->rect)) << i;
            }
        }
        slots.push_back(*slot);
    }
    EXPECT_LE(atlas.pageCount(), SpriteAtlas::kMaxSharedPages);
    for (int page = 0; page < atlas.pageCount(); ++page) {
        EXPECT_TRUE(powerOfTwo(atlas.width(page)));
        EXPECT_TRUE(powerOfTwo(atlas.height(page)));
    }
}

TEST_F(Atlas, APictureTooLargeForAPageGetsATextureOfItsOwn) {
    SpriteAtlas atlas(renderer_, 256);
    auto small = atlas.add(picture(10, 10));
    auto large = atlas.add(picture(200, 90));
    ASSERT_TRUE(small && large);
    EXPECT_NE(small->page, large->page);
    // Its size with the border: the software renderer makes a texture's every pixel.
    EXPECT_EQ(atlas.width(large->page), 202);
    EXPECT_EQ(atlas.height(large->page), 92);
    atlas.remove(*large);
    EXPECT_EQ(atlas.texture(large->page), nullptr) << "its texture goes with it";
    EXPECT_EQ(atlas.pageCount(), 1);
}

TEST_F(Atlas, EachPictureIsFramedByItsOwnEdges) {
    SpriteAtlas atlas(renderer_, 64);
    atlas.add(picture(7, 5, 1));
    auto slot = atlas.add(picture(6, 4, 2));
    ASSERT_TRUE(slot);
    // The picture and its border copied 1:1 to the top-left of the frame.
    SDL_Rect border{slot->rect.x - 1, slot->rect.y - 1, slot->rect.w + 2, slot->rect.h + 2};
    SDL_Texture* t = atlas.texture(slot->page);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, t, &border, &border);
    SDL_RenderFlush(renderer_);
    auto expect = [&](int fx, int fy, int px, int py) {
        EXPECT_EQ(drawn(border.x + fx, border.y + fy),
                  0xFF000000u | static_cast<Uint32>(px) << 16 | static_cast<Uint32>(py) << 8 | 2u)
            << "at " << fx << ", " << fy;
    };
    expect(1, 1, 0, 0);  // the picture itself
    expect(6, 4, 5, 3);
    expect(0, 0, 0, 0);  // corners of the border repeat the picture's corners
    expect(7, 5, 5, 3);
    expect(3, 0, 2, 0);  // edges repeat the picture's edges
    expect(0, 3, 0, 2);
    expect(7, 2, 5, 1);
    expect(4, 5, 3, 3);
}

TEST_F(Atlas, WhenFullOffersTheLeastUsedPageNotDrawnThisFrame) {
    SpriteAtlas atlas(renderer_, 64);
    std::vector<AtlasSlot> slots;
    while (auto slot = atlas.add(picture(30, 30))) slots.push_back(*slot);
    ASSERT_EQ(atlas.pageCount(), SpriteAtlas::kMaxSharedPages);
    for (int page = 0; page < atlas.pageCount(); ++page) atlas.markUsed(page, 7);
    EXPECT_EQ(atlas.victim(7), -1) << "every page was drawn from in frame 7";
    // Page 3 holds the fewest pixels once one of its pictures is gone.
    for (const AtlasSlot& s : slots)
        if (s.page == 3) {
            atlas.remove(s);
            break;
        }
    EXPECT_EQ(atlas.victim(8), 3);
    atlas.markUsed(3, 8);
    EXPECT_NE(atlas.victim(8), 3);
    // Emptied, the page takes pictures again.
    std::size_t before = atlas.pixelsInUse();
    atlas.clearPage(3);
    EXPECT_EQ(atlas.pixelsInUse(), before - 3 * 900);
    auto again = atlas.add(picture(30, 30));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->page, 3);
}

TEST_F(Atlas, CopiesFromAPictureOfItsOwnAreExactAtEveryTexel) {
    // 199 + 2 texels wide: x / 201 * 201 falls short of x for several x in float arithmetic.
    SpriteAtlas atlas(renderer_, 256);
    auto slot = atlas.add(picture(199, 60, 9));
    ASSERT_TRUE(slot);
    ASSERT_EQ(atlas.width(slot->page), 201);
    platform::SpriteTexture t;
    t.texture = atlas.texture(slot->page);
    t.textureWidth = atlas.width(slot->page);
    t.textureHeight = atlas.height(slot->page);
    t.opaque = true;
    int wrong = 0;
    for (int x = 0; x + 4 <= 199; ++x) {
        int y = x % 56;
        {
            platform::SpriteBatch batch(renderer_);
            platform::Quad q;
            q.source = {static_cast<float>(slot->rect.x + x), static_cast<float>(slot->rect.y + y),
                        4, 4};
            q.dest = {10, 10, 4, 4};
            batch.add(t, q);
        }
        SDL_RenderFlush(renderer_);
        Uint32 want = 0xFF000000u | static_cast<Uint32>(x) << 16 | static_cast<Uint32>(y) << 8 | 9u;
        if (drawn(10, 10) != want || drawn(13, 13) != want + (3u << 16) + (3u << 8)) {
            ++wrong;
            ADD_FAILURE() << "the copy from texel " << x << ", " << y << " starts at "
                          << ((drawn(10, 10) >> 16) & 255) << ", " << ((drawn(10, 10) >> 8) & 255);
        }
        if (wrong > 3) break;
    }
}

TEST_F(Atlas, TheFirstSharedPageIsSmallerThanTheOthers) {
    SpriteAtlas atlas(renderer_, 512, 128);
    auto first = atlas.add(picture(100, 100));
    auto second = atlas.add(picture(100, 100));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(atlas.width(first->page), 128);
    EXPECT_EQ(atlas.height(first->page), 128);
    EXPECT_NE(second->page, first->page) << "no room left in the first page";
    EXPECT_EQ(atlas.width(second->page), 512);
    EXPECT_EQ(atlas.height(second->page), 512);

    SpriteAtlas roomy(renderer_, 512, 128);
    auto large = roomy.add(picture(200, 200));
    ASSERT_TRUE(large);
    EXPECT_EQ(roomy.width(large->page), 512) << "a picture larger than the first page";
    SpriteAtlas defaults(renderer_);
    auto small = defaults.add(picture(10, 10));
    ASSERT_TRUE(small);
    EXPECT_EQ(defaults.width(small->page), SpriteAtlas::kFirstPageSize);
}

}  // namespace
