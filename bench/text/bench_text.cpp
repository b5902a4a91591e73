// Text costs that recur while playing: a dialogue line laid out again at every typewriter
// step, a waving title drawn every frame, and the chronometer's time string every 0.01 s.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/text/format.h"
#include "platform/text/text_layout.h"
#include "platform/text/text_render.h"

namespace {

using namespace platform;

const char* kLine =
    "<color=#ffcc00>Careful!</color> The bridge ahead crumbles when you land on it, so "
    "<b>dash</b> across before the next jump.";
const char* kCjkLine =
    "<color=#ffcc00>気をつけて！</color>この先の橋は着地すると崩れます。"
    "次のジャンプの前に<b>ダッシュ</b>で渡ってください。";

// The font library is built before the timed loop, so its construction is not counted; each
// iteration pays for a full layout of the markup, wrapped at 260.
void layoutLine(benchmark::State& state, const char* text) {
    FontLibrary fonts;
    TextLayoutOptions options{.size = 18, .wrapWidth = 260};
    // DoNotOptimize keeps the compiler from dropping a layout whose result nobody reads.
    for (auto _ : state) benchmark::DoNotOptimize(layoutText(fonts, text, options));
}
BENCHMARK_CAPTURE(layoutLine, latin, kLine);
BENCHMARK_CAPTURE(layoutLine, cjk_fallback, kCjkLine);

void drawWavingTitle(benchmark::State& state) {
    FontLibrary fonts;
    TextLayout layout = layoutText(fonts, "QUIMBY", {.size = 48});
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 320, 100, 32, SDL_PIXELFORMAT_RGBA32));
    float t = 0;
    for (auto _ : state) {
        t += 1 / 60.0f;
        // Each offset starts from restPosition, so the wave never accumulates from frame to frame.
        // Neighbouring characters are 2 radians apart: at t = 0.5, character 0 is shifted by 5 *
        // sin(1), about 4.2, and character 1 by 5 * sin(3), about 0.7.
        for (GlyphQuad& q : layout.quads)
            q.position = q.restPosition - Vec2{0, 5 * std::sin(t * 2 + 2.0f * q.characterIndex)};
        // Without this clear, earlier frames' glyphs would stay under the new ones.
        SDL_FillRect(surface.get(), nullptr, 0);
        renderText(layout, surface.get(), {10, 20});
    }
}
BENCHMARK(drawWavingTitle);

void chronometerText(benchmark::State& state) {
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        benchmark::DoNotOptimize(formatTime(t));
    }
}
BENCHMARK(chronometerText);

}  // namespace

BENCHMARK_MAIN();
