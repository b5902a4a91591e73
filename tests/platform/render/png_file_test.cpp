/*
 * Saves a tiny picture with savePng, loads it back through SDL_image and compares size and colour,
 * then tries paths where saving must fail with a message. Both tests draw the same red square, own
 * the surface they get and free it themselves.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/render/png_file.h"
#include "temp_folder.h"

using platform::savePng;

namespace {

SDL_Surface* redSquare() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 0, 0));
    return s;
}

}  // namespace

TEST(PngFile, SavesAPictureThatReadsBack) {
    testsupport::TempFolder folder;
    std::string path = (folder.path() / "shot.png").string();
    SDL_Surface* picture = redSquare();
    std::string error;
    ASSERT_TRUE(savePng(picture, path, error)) << error;
    SDL_FreeSurface(picture);
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    EXPECT_EQ(back->w, 4);
    Uint8 r = 0, g = 0, b = 0;
    // The loaded surface may have another pixel format, so it is converted before a pixel is read
    // as 32 bits. Pure red would show swapped red and blue channels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_GetRGB(static_cast<Uint32*>(rgba->pixels)[0], rgba->format, &r, &g, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(back);
}

TEST(PngFile, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
    testsupport::TempFolder folder;
    SDL_Surface* picture = redSquare();
    // /dev/full takes the open and fails the writes: only checking them all catches it.
    for (const std::string& path :
         {std::string("/dev/full"), (folder.path() / "no/such/folder/shot.png").string(),
          folder.path().string()}) {
        std::string error;
        EXPECT_FALSE(savePng(picture, path, error)) << path;
        // The message must hold the path in single quotes, exactly as it was passed.
        EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << error;
    }
    SDL_FreeSurface(picture);
}
