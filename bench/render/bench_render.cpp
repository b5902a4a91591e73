// The drawn headless frame (1280x720, SDL's software renderer) of the first level and of the
// presentation demo, against the floor of the same work: every copy the frame made, as a bare
// 1:1 SDL_RenderCopy from a texture made beforehand at exactly its size, with the same blend
// mode and tint, over the same background, and the same light map laid over it (the demo's
// dusk; a scene without a global light has none). Both are measured in one run in
// alternating rounds (drawn, floor, drawn, floor, ...); the figure is the ratio of their
// medians. Each scene is played for two seconds first, as a screenshot at 2 s shows it.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../bench_targets.h"
#include "../scratch_data.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/run_settings.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light_map.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/texture_cache.h"
#include "platform/storage/data_folder.h"

using namespace platform;

namespace {

constexpr double kFrameStep = 1.0 / 60.0;
constexpr int kFramesBefore = 120;  // two seconds of play
constexpr int kRounds = 21;         // of each side
constexpr int kFramesPerRound = 10;
constexpr double kTargetRatio = 1.25;

using benchsupport::ScratchData;

// The scene as `quimby --headless --scene NAME` runs it, two seconds in.
std::unique_ptr<World> openScene(const std::string& scene, std::string& error) {
    RunSettings& settings = runSettings();
    settings.headless = true;
    settings.frameStep = kFrameStep;
    settings.contentDir = std::string(QUIMBY_SOURCE_DIR) + "/content";
    globalRandom().seed(settings.seed);
    application() = Application{};
    auto world = std::make_unique<World>(std::make_shared<Content>(settings.contentDir));
    installSystems(*world, settings);
    try {
        world->loadSceneNow(0);
        world->loadSceneNow(scene);
        for (int frame = 0; frame < kFramesBefore; ++frame) world->step(kFrameStep);
    } catch (const ContentError& e) {
        error = std::string("content error: ") + e.what();
        return nullptr;
    }
    return world;
}

// The frame's copies made bare: one texture per copy at the size it lands at.
class Floor {
  public:
    Floor(RenderSystem& render, World& world)
        : render_(render), renderer_(render.renderer()), light_(render.renderer()) {
        std::vector<SpriteCopy> copies;
        SpriteBatch::recordInto(&copies);
        render.draw(world);
        SpriteBatch::recordInto(nullptr);
        if (Camera* camera = render.mainCamera()) {
            background_ = camera->backgroundColor;
            view_ = camera->viewOn(render.screenSize());
        }
        for (const SpriteCopy& c : copies) {
            SDL_Rect dest{static_cast<int>(c.quad.dest.x), static_cast<int>(c.quad.dest.y),
                          static_cast<int>(c.quad.dest.w), static_cast<int>(c.quad.dest.h)};
            if (dest.w <= 0 || dest.h <= 0) continue;
            SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_TARGET, dest.w, dest.h);
            if (!t) continue;
            // The picture copied (or stretched) once into a texture of its own.
            SDL_SetRenderTarget(renderer_, t);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
            SDL_Rect source{static_cast<int>(std::lround(c.quad.source.x)),
                            static_cast<int>(std::lround(c.quad.source.y)),
                            static_cast<int>(std::lround(c.quad.source.w)),
                            static_cast<int>(std::lround(c.quad.source.h))};
            SDL_RenderCopy(renderer_, c.texture, &source, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_SetTextureBlendMode(t, c.blend);
            copies_.push_back({t, dest, c.quad.tint});
            oneToOne_ += source.w == dest.w && source.h == dest.h ? 1 : 0;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ~Floor() {
        for (const Copy& c : copies_) SDL_DestroyTexture(c.texture);
    }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    void draw() {
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(background_.r * 255),
                               static_cast<Uint8>(background_.g * 255),
                               static_cast<Uint8>(background_.b * 255), 255);
        SDL_RenderClear(renderer_);
        for (const Copy& c : copies_) {
            SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
            SDL_SetTextureAlphaMod(c.texture, c.tint.a);
            SDL_RenderCopy(renderer_, c.texture, nullptr, &c.dest);
        }
        light_.apply(view_, render_.lights(), render_.frameSurface());
        SDL_RenderFlush(renderer_);
    }
    std::size_t copies() const { return copies_.size(); }
    std::size_t oneToOne() const { return oneToOne_; }

  private:
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect dest;
        SDL_Color tint;
    };
    RenderSystem& render_;
    SDL_Renderer* renderer_;
    LightMap light_;
    CameraView view_;
    Color background_{0, 0, 0, 1};
    std::vector<Copy> copies_;
    std::size_t oneToOne_ = 0;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

struct Result {
    double drawnMs = -1;
    double floorMs = -1;
    double ratio() const { return drawnMs > 0 && floorMs > 0 ? drawnMs / floorMs : -1; }
};
std::map<std::string, Result> results;

// Drawn frames against their floor, in alternating rounds; milliseconds per frame.
void drawnAgainstFloor(benchmark::State& state, const std::string& scene) {
    ScratchData data("render");
    std::string error;
    std::unique_ptr<World> world = openScene(scene, error);
    RenderSystem* render = world ? RenderSystem::find(*world) : nullptr;
    if (!render || !render->renderer()) {
        state.SkipWithError(world ? "this build draws nothing" : error.c_str());
        return;
    }
    Floor floor(*render, *world);
    auto timeRound = [&](auto&& drawOnce) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFramesPerRound; ++i) drawOnce();
        std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        return spent.count() / kFramesPerRound;
    };
    auto drawn = [&] {
        render->draw(*world);
        SDL_RenderFlush(render->renderer());
    };
    std::vector<double> a, b;
    for (auto _ : state) {
        a.clear();
        b.clear();
        drawn();  // warm
        floor.draw();
        for (int round = 0; round < kRounds; ++round) {
            a.push_back(timeRound(drawn));
            b.push_back(timeRound([&] { floor.draw(); }));
        }
    }
    Result& r = results[scene];
    r.drawnMs = median(a);
    r.floorMs = median(b);
    state.counters["drawn_ms"] = r.drawnMs;
    state.counters["floor_ms"] = r.floorMs;
    state.counters["copies"] = static_cast<double>(floor.copies());
    state.counters["copies_1to1"] = static_cast<double>(floor.oneToOne());
    state.counters["geometry_calls"] = static_cast<double>(render->spriteBatchCalls());
}

void BM_FirstLevelDrawnVsFloor(benchmark::State& state) {
    drawnAgainstFloor(state, "nivel_1");
}
BENCHMARK(BM_FirstLevelDrawnVsFloor)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PresentationDrawnVsFloor(benchmark::State& state) {
    drawnAgainstFloor(state, "demo_presentation");
}
BENCHMARK(BM_PresentationDrawnVsFloor)->Unit(benchmark::kMillisecond)->Iterations(1);

double ratioOf(const std::string& scene) {
    auto it = results.find(scene);
    return it == results.end() ? -1 : it->second.ratio();
}

}  // namespace

int main(int argc, char** argv) {
    setLogEcho(false);
    using M = std::map<std::string, double>;
    return benchtargets::runWithTargets(
        argc, argv,
        {{"first level: drawn frame / bare 1:1 copies (medians)",
          [](const M&) { return ratioOf("nivel_1"); }, kTargetRatio, "ratio"},
         {"presentation demo: drawn frame / bare 1:1 copies (medians)",
          [](const M&) { return ratioOf("demo_presentation"); }, kTargetRatio, "ratio"}});
}
