// Compares two screenshots pixel by pixel, for the screenshot checks of tests/render:
//
//     png_compare EXPECTED.png ACTUAL.png [--mean M] [--within N SHARE] [--diff OUT.png]
//
// Prints the mean absolute difference per colour channel (0..255), the share of pixels whose
// channels all lie within N of the expected pixel or of one of its eight neighbours (an edge
// drawn sharper or half a pixel over is not a change; a missing, moved, mirrored or recoloured
// picture is), and the largest difference at the same pixel. Exits 0 when the mean is under M
// (default 2) and at least SHARE of the pixels (default 0.99) are within N (default 16), 1
// when not, 2 when a picture cannot be read or the sizes differ. --diff writes a picture of
// where they differ (brighter is further apart).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

SDL_Surface* load(const char* path) {
    SDL_Surface* raw = IMG_Load(path);
    if (!raw) {
        std::fprintf(stderr, "error: cannot read %s: %s\n", path, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
}

Uint32 at(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: png_compare EXPECTED.png ACTUAL.png [--mean M] [--within N SHARE] "
                     "[--diff OUT.png]\n");
        return 2;
    }
    double meanLimit = 2, share = 0.99;
    int within = 16;
    const char* diffPath = nullptr;
    for (int i = 3; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--mean" && i + 1 < argc) {
            meanLimit = std::atof(argv[++i]);
        } else if (a == "--within" && i + 2 < argc) {
            within = std::atoi(argv[++i]);
            share = std::atof(argv[++i]);
        } else if (a == "--diff" && i + 1 < argc) {
            diffPath = argv[++i];
        } else {
            std::fprintf(stderr, "error: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    SDL_Surface* expected = load(argv[1]);
    SDL_Surface* actual = load(argv[2]);
    if (!expected || !actual) return 2;
    if (expected->w != actual->w || expected->h != actual->h) {
        std::fprintf(stderr, "error: the pictures differ in size: %dx%d and %dx%d\n", expected->w,
                     expected->h, actual->w, actual->h);
        return 2;
    }
    SDL_Surface* diff = diffPath ? SDL_CreateRGBSurfaceWithFormat(0, expected->w, expected->h, 32,
                                                                  SDL_PIXELFORMAT_ARGB8888)
                                 : nullptr;
    long long total = 0, close = 0;
    int largest = 0;
    for (int y = 0; y < expected->h; ++y)
        for (int x = 0; x < expected->w; ++x) {
            Uint32 b = at(actual, x, y);
            auto gap = [&](Uint32 a) {
                int worst = 0;
                for (int shift = 0; shift <= 16; shift += 8)
                    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) -
                                                     static_cast<int>((b >> shift) & 255)));
                return worst;
            };
            Uint32 a = at(expected, x, y);
            int worst = gap(a);
            for (int shift = 0; shift <= 16; shift += 8)
                total += std::abs(static_cast<int>((a >> shift) & 255) -
                                  static_cast<int>((b >> shift) & 255));
            int nearest = worst;
            for (int dy = -1; dy <= 1 && nearest > within; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= expected->w || ny >= expected->h) continue;
                    nearest = std::min(nearest, gap(at(expected, nx, ny)));
                }
            close += nearest <= within ? 1 : 0;
            largest = std::max(largest, worst);
            if (diff) {
                Uint32 v = static_cast<Uint32>(std::min(255, worst * 4));
                static_cast<Uint32*>(diff->pixels)[y * (diff->pitch / 4) + x] =
                    0xFF000000u | v << 16 | v << 8 | v;
            }
        }
    double pixels = static_cast<double>(expected->w) * expected->h;
    double mean = static_cast<double>(total) / (3 * pixels);
    double closeShare = static_cast<double>(close) / pixels;
    std::printf("mean %.4f, within %d: %.4f, largest %d\n", mean, within, closeShare, largest);
    if (diff) {
        if (IMG_SavePNG(diff, diffPath) != 0)
            std::fprintf(stderr, "error: cannot write %s: %s\n", diffPath, IMG_GetError());
        SDL_FreeSurface(diff);
    }
    SDL_FreeSurface(expected);
    SDL_FreeSurface(actual);
    return mean < meanLimit && closeShare >= share ? 0 : 1;
}
