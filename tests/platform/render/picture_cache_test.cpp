// Pictures kept between runs: the hash that names them (SHA-256 against its published
// values), the file that holds them (read back only when every part of it checks out), the
// folder they go to, and the sprite picture cache that reads a kept picture instead of
// rasterizing it again, pixel for pixel the same, and makes it again over a file that does not
// check out, with one log line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "case_names.h"
#include "platform/core/log.h"
#include "platform/render/picture_cache.h"
#include "platform/render/picture_file.h"
#include "platform/render/picture_hash.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_cache.h"

namespace {

namespace fs = std::filesystem;
using platform::PictureKey;

// Hashes the text in pieces of `piece` bytes, so what the hash carries over between two calls of
// add is tested too. `piece` must not be 0, or the loop would never move on. The last piece may be
// shorter, since substr stops at the end; an empty text makes no call of add at all.
std::string sha256Hex(const std::string& text, std::size_t piece) {
    platform::Sha256 hash;
    for (std::size_t at = 0; at < text.size(); at += piece)
        hash.add(std::string_view(text).substr(at, piece));
    return platform::toHex(hash.digest());
}

TEST(PictureHash, Sha256GivesThePublishedDigests) {
    struct Case {
        std::string text;
        const char* digest;
    };
    // The third text is 56 bytes long: SHA-256 padding adds at least 9 more, which makes 65 and
    // spills into a second 64-byte block.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // 64 is the block size of SHA-256, 1 and 7 fill a block over many calls, and 1000 spans
    // several blocks with a rest. 1 << 20 is 1048576, more than the longest text, so there
    // everything goes in at once.
    for (const Case& c : cases)
        for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{64},
                                  std::size_t{1000}, std::size_t{1} << 20})
            EXPECT_EQ(sha256Hex(c.text, piece), c.digest)
                << c.text.size() << " bytes in pieces of " << piece;
}

TEST(PictureHash, KeysTellDocumentsSizesAndTheirOrderApart) {
    PictureKey a = platform::pictureKey("<svg/>", 10, 20);
    EXPECT_EQ(a, platform::pictureKey("<svg/>", 10, 20));
    // The digests are compared, not the whole keys: a key carries its width and height beside the
    // digest, so whole keys would differ by size even if the digest ignored it. 10 x 20 against 20
    // x 10 shows that the order of the sides counts.
    EXPECT_NE(a.digest, platform::pictureKey("<svg />", 10, 20).digest);
    EXPECT_NE(a.digest, platform::pictureKey("<svg/>", 20, 10).digest);
    EXPECT_NE(a.digest, platform::pictureKey("<svg/>", 10, 21).digest);
}

// Pixels that differ everywhere, so that any damage shows.
std::vector<std::uint32_t> testPixels(int w, int h) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w * h));
    // The multiplier is odd, so no two pixels are equal modulo 2^32, and i + 1 keeps the first
    // from being 0.
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = 0x9E3779B9u * static_cast<std::uint32_t>(i + 1);
    return p;
}

struct FileDamage {
    const char* what;
    std::function<void(std::string&)> damage;
};

class DamagedPictureBytes : public testing::TestWithParam<FileDamage> {};

TEST_P(DamagedPictureBytes, AreRefusedWithAReason) {
    PictureKey key = platform::pictureKey("<svg/>", 5, 3);
    std::vector<std::uint32_t> pixels = testPixels(5, 3);
    std::string bytes = platform::encodePictureFile(key, pixels.data(), 5 * 4);
    std::vector<std::uint32_t> read;
    // The intact bytes have to decode first, otherwise the refusal below could have another cause
    // than the damage.
    ASSERT_EQ(platform::decodePictureFile(bytes, key, read), "");
    EXPECT_EQ(read, pixels);

    GetParam().damage(bytes);
    // A refused file must leave the caller's pixels alone. Three values are neither an empty
    // result nor the 15 pixels of a 5 x 3 picture, so clearing, resizing or filling would all
    // show.
    std::vector<std::uint32_t> untouched{1, 2, 3};
    EXPECT_NE(platform::decodePictureFile(bytes, key, untouched), "");
    EXPECT_EQ(untouched, (std::vector<std::uint32_t>{1, 2, 3}));
}

// Each entry has to really change the bytes: ^= does so whatever is stored, while the plain
// assignments count on another value being there. The flipped pixel bit leaves header and length
// as they were, so only a check over the pixels themselves can notice it. The offsets follow the
// header's layout and must move with it.
const FileDamage kDamages[] = {
    {"empty", [](std::string& b) { b.clear(); }},
    {"cut in the header", [](std::string& b) { b.resize(40); }},
    {"cut in the pixels", [](std::string& b) { b.resize(b.size() - 4); }},
    {"a byte too many", [](std::string& b) { b += '\0'; }},
    {"one pixel bit flipped", [](std::string& b) { b[platform::kPictureHeaderSize + 9] ^= 4; }},
    {"another magic", [](std::string& b) { b[0] = 'X'; }},
    {"another layout", [](std::string& b) { b[8] ^= 1; }},
    {"another rasterizer", [](std::string& b) { b[12] ^= 1; }},
    {"another width", [](std::string& b) { b[16] = 3; }},
    {"another height", [](std::string& b) { b[20] = 5; }},
    {"another picture", [](std::string& b) { b[30] ^= 0x80; }},
    {"another checksum", [](std::string& b) { b[60] ^= 1; }},
};
INSTANTIATE_TEST_SUITE_P(Each, DamagedPictureBytes, testing::ValuesIn(kDamages),
                         testsupport::caseNames([](const FileDamage& c) { return c.what; }));

TEST(PictureFile, RefusesAPictureOfAnotherKeyOrAnImpossibleSize) {
    PictureKey key = platform::pictureKey("<svg/>", 2, 2);
    std::vector<std::uint32_t> pixels = testPixels(2, 2);
    std::string bytes = platform::encodePictureFile(key, pixels.data(), 8);
    std::vector<std::uint32_t> read;
    // The file is whole and the size asked for is the same 2 x 2, so only the digest can tell that
    // it holds another picture.
    EXPECT_NE(platform::decodePictureFile(bytes, platform::pictureKey("<svg></svg>", 2, 2), read),
              "");
    // A zero, a negative and a too large side each give empty bytes instead of a file. The buffer
    // holds just 2 x 2 pixels, so the too wide key must be refused before its pixels are read.
    for (PictureKey bad : {PictureKey{key.digest, 0, 2}, PictureKey{key.digest, 2, -1},
                           PictureKey{key.digest, platform::kMaxPictureSide + 1, 1}})
        EXPECT_EQ(platform::encodePictureFile(bad, pixels.data(), 8), "");
}

TEST(PictureCacheFolder, ComesFromTheEnvironment) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // Copied now, because setenv below may invalidate the pointers getenv gave. Afterwards those
    // pointers are only compared with null.
    std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // An absolute XDG_CACHE_HOME wins; an empty or relative one is passed over for .cache under
    // HOME; with neither, the folder is an empty path.
    const Case cases[] = {
        {"/tmp/c", "/home/p", "/tmp/c/quimby/pictures"},
        {"", "/home/p", "/home/p/.cache/quimby/pictures"},
        {"relative", "/home/p", "/home/p/.cache/quimby/pictures"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        ::setenv("XDG_CACHE_HOME", c.xdg, 1);
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(platform::pictureCacheFolder(), c.expected) << c.expected;
    }
    ::setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
    ::setenv("HOME", savedHome.c_str(), 1);
    // A variable that was not set has to be removed again, since setting it to "" is not the same.
    // The loop uses EXPECT and not ASSERT, so a failed case still gets this far.
    if (!xdg) ::unsetenv("XDG_CACHE_HOME");
    if (!home) ::unsetenv("HOME");
}

// A sprite picture cache drawing into a small offscreen frame, over a cache folder of its own.
class KeptPictures : public testing::Test {
  protected:
    KeptPictures() {
        // A case of a table is named "Test/case": one folder, not a folder in a folder.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        root_ = fs::temp_directory_path() /
                ("quimby-kept-pictures-" +
                 std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-" + name);
        // Clears what an earlier run may have left under the same name; a kept picture from then
        // would be read where the tests expect one to be made.
        fs::remove_all(root_);
        fs::create_directories(root_);
        const char* xdg = std::getenv("XDG_CACHE_HOME");
        savedXdg_ = xdg ? xdg : "";
        ::setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
        std::ofstream(root_ / "ring.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="60">)"
               R"(<ellipse cx="50" cy="30" rx="44" ry="25" fill="#c04020" stroke="#205080")"
               R"( stroke-width="6"/></svg>)";
        auto image = std::make_shared<platform::SpriteImage>();
        image->file = "ring.svg";
        image->path = root_ / "ring.svg";
        image->size = {100, 60};
        frame_.image = image;
        frame_.width = 100;
        frame_.height = 60;
        // The software renderer draws straight into this surface, so the tests can read its pixels
        // from memory. 128 x 128 has room for the 77 x 41 picture.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        platform::setLogEcho(false);
        // Starts from an empty log, so that ignoredLines counts this test's lines alone.
        platform::clearLog();
    }
    // The renderer goes before the surface it draws into. An XDG_CACHE_HOME that was not set comes
    // back as "", which leads to the same cache folder. The error_code keeps a failed removal from
    // throwing out of the destructor.
    ~KeptPictures() override {
        platform::setLogEcho(true);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        ::setenv("XDG_CACHE_HOME", savedXdg_.c_str(), 1);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The picture of the ring at 77 x 41 as a new cache (a new run) makes it, copied 1:1 out
    // of its atlas page.
    std::vector<std::uint32_t> picture() {
        // Local on purpose: a cache that outlived the call would hand back its texture from memory
        // and never look at the kept file. The tests look for that file as soon as this function
        // returns, without a wait of their own.
        platform::SpriteTextureCache cache(renderer_);
        platform::SpriteTexture t = cache.get(frame_, 77, 41);
        EXPECT_NE(t.texture, nullptr);
        EXPECT_EQ(cache.rasterizationCount(), 1) << "a picture read back counts as one made";
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Without blending, the colour and alpha values are copied as they are; blending over the
        // cleared frame would alter half-transparent edge pixels.
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
        SDL_Rect to{0, 0, t.source.w, t.source.h};
        SDL_RenderCopy(renderer_, t.texture, &t.source, &to);
        // SDL may hold drawing commands back in a batch, so they must be carried out before the
        // surface is read.
        SDL_RenderFlush(renderer_);
        std::vector<std::uint32_t> pixels;
        // The pitch is in bytes and covers the whole 128-pixel row, so it is divided by 4 to step
        // in pixels; using the picture's 77 would slant it.
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 77; ++x)
                pixels.push_back(static_cast<const std::uint32_t*>(
                    surface_->pixels)[y * surface_->pitch / 4 + x]);
        return pixels;
    }
    // Lists whatever is in the folder, leftover temporary files included. A folder that does not
    // exist gives an empty list through the error_code. The order is unspecified, so callers take
    // the first entry only after checking that there is just one.
    std::vector<fs::path> keptFiles() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(root_ / "cache" / "quimby" / "pictures", ec))
            files.push_back(e.path());
        return files;
    }
    static std::string bytesOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Tied to the wording of the log line: if that changes, the tests expecting 0 would still pass
    // and only the damage cases would fail.
    static std::size_t ignoredLines() {
        std::size_t n = 0;
        for (const std::string& line : platform::loggedLines())
            n += line.find("ignoring the kept picture") != std::string::npos ? 1 : 0;
        return n;
    }

    fs::path root_;
    std::string savedXdg_;
    platform::SpriteFrame frame_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(KeptPictures, ALaterRunReadsThePictureTheFirstMadePixelForPixel) {
    // The counts belong to no cache object and run on from one test to the next, so the tests
    // compare differences, not totals.
    platform::PictureCacheCounts before = platform::pictureCacheCounts();
    std::vector<std::uint32_t> first = picture();
    ASSERT_EQ(keptFiles().size(), 1u) << "the first run keeps its picture";
    EXPECT_EQ(platform::pictureCacheCounts().written, before.written + 1);
    EXPECT_EQ(platform::pictureCacheCounts().read, before.read);
    std::string kept = bytesOf(keptFiles()[0]);
    // The pixels are kept uncompressed, 4 bytes each: 77 * 41 * 4 = 12628 bytes after the header.
    EXPECT_EQ(kept.size(), platform::kPictureHeaderSize + 77 * 41 * 4);

    std::vector<std::uint32_t> second = picture();
    EXPECT_EQ(platform::pictureCacheCounts().read, before.read + 1);
    EXPECT_EQ(platform::pictureCacheCounts().written, before.written + 1)
        << "nothing written again";
    EXPECT_EQ(second, first);
    EXPECT_EQ(ignoredLines(), 0u);
}

struct KeptFileDamage {
    const char* what;
    std::function<void(const fs::path&)> damage;
};

// Takes WithParamInterface and not TestWithParam, because KeptPictures already brings
// testing::Test as a base.
class DamagedKeptPicture : public KeptPictures,
                           public testing::WithParamInterface<KeptFileDamage> {};

TEST_P(DamagedKeptPicture, IsMadeAgainAndWrittenAnewWithOneLogLine) {
    std::vector<std::uint32_t> first = picture();
    ASSERT_EQ(keptFiles().size(), 1u);
    fs::path file = keptFiles()[0];
    std::string good = bytesOf(file);
    GetParam().damage(file);

    // Taken after the first run, so the differences below belong to the second alone. A refused
    // file counts as ignored and not as read.
    platform::PictureCacheCounts before = platform::pictureCacheCounts();
    std::vector<std::uint32_t> again = picture();
    EXPECT_EQ(again, first) << "never a wrong picture";
    EXPECT_EQ(platform::pictureCacheCounts().read, before.read);
    EXPECT_EQ(platform::pictureCacheCounts().ignored, before.ignored + 1);
    EXPECT_EQ(ignoredLines(), 1u);
    // Equal bytes also mean that the file depends on nothing but key and pixels; a time stored in
    // it would break this check.
    EXPECT_EQ(bytesOf(file), good) << "the file is written anew";
    EXPECT_EQ(keptFiles().size(), 1u) << "no temporary file is left";
}

void overwrite(const fs::path& file, std::size_t at, const std::string& with) {
    // Opening with in as well as out keeps the contents; out alone would empty the file. The
    // length stays the same as long as the bytes written end within it.
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(with.data(), static_cast<std::streamsize>(with.size()));
}

// The damage is done on disk, between two runs. The changed pixel byte lies 100 before the end:
// 12528 of 12628, which is pixel 52 of the last row. The foreign header covers bytes 24 to 55 and
// leaves the length right, so a check of size alone would let it through.
const KeptFileDamage kKeptDamages[] = {
    {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
    {"emptied", [](const fs::path& f) { fs::resize_file(f, 0); }},
    {"a pixel changed", [](const fs::path& f) { overwrite(f, fs::file_size(f) - 100, "\x7f"); }},
    {"another picture's header",
     [](const fs::path& f) { overwrite(f, 24, std::string(32, '\x11')); }},
    {"a foreign file", [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "QTUNEF32"; }},
};
INSTANTIATE_TEST_SUITE_P(Each, DamagedKeptPicture, testing::ValuesIn(kKeptDamages),
                         testsupport::caseNames([](const KeptFileDamage& c) { return c.what; }));

TEST_F(KeptPictures, AFolderThatTakesNoFilesMeansNoCache) {
    // A plain file stands where the cache folder's parent should be, so no folder can be made
    // below it, whatever rights the user has. Both runs then make the picture themselves, and
    // nothing is logged as ignored. The destructor puts the variable back.
    std::ofstream(root_ / "blocked") << "not a folder";
    ::setenv("XDG_CACHE_HOME", (root_ / "blocked").c_str(), 1);
    platform::PictureCacheCounts before = platform::pictureCacheCounts();
    std::vector<std::uint32_t> first = picture();
    std::vector<std::uint32_t> second = picture();
    EXPECT_EQ(second, first);
    EXPECT_EQ(platform::pictureCacheCounts().written, before.written);
    EXPECT_EQ(platform::pictureCacheCounts().read, before.read);
    EXPECT_EQ(ignoredLines(), 0u);
}

TEST_F(KeptPictures, TheFolderKeepsToItsBudgetDroppingThePicturesUsedLongestAgo) {
    fs::path folder = root_ / "trimmed";
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> square(
        SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    ASSERT_TRUE(square);
    const std::uintmax_t each = platform::kPictureHeaderSize + 10 * 10 * 4;
    auto key = [](const char* name) { return platform::pictureKey(name, 10, 10); };
    for (const char* name : {"a", "b", "c", "d"})
        ASSERT_TRUE(platform::writeCachedPicture(folder, key(name), *square));
    // Sets the ages by hand, since files written one right after another may carry nearly the same
    // time: a is 400 seconds old, b 300, c 200 and d 100.
    auto now = fs::file_time_type::clock::now();
    int age = 400;
    for (const char* name : {"a", "b", "c", "d"}) {
        fs::last_write_time(platform::pictureCacheFile(folder, key(name)),
                            now - std::chrono::seconds(age));
        age -= 100;
    }
    // Reading the oldest makes it the newest.
    SDL_FreeSurface(platform::readCachedPicture(folder, key("a")));

    // Room for four files of equal size, and e is the fifth. Dropping b alone would bring the
    // folder to exactly 4 * each, yet c is expected to go as well: trimming goes on below the
    // budget.
    platform::setPictureCacheBudget(4 * each);
    platform::writeCachedPictureSoon(folder, key("e"), *square);
    // The write and the trimming may still be under way until this returns, so the files are
    // checked only afterwards.
    platform::waitForCachedPictureWrites();
    // The budget is global, so the tiny one would otherwise hold for later tests too.
    platform::setPictureCacheBudget(std::uintmax_t{128} << 20);
    for (const char* gone : {"b", "c"})
        EXPECT_FALSE(fs::exists(platform::pictureCacheFile(folder, key(gone)))) << gone;
    for (const char* kept : {"a", "d", "e"})
        EXPECT_TRUE(fs::exists(platform::pictureCacheFile(folder, key(kept)))) << kept;
}

}  // namespace
