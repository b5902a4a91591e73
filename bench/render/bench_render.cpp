// Drawing a busy frame offscreen at 1280x720: 1,500 sprites and 16 point lights through the
// render system, against the same sprites drawn with bare SDL_RenderCopy calls on the same
// renderer in the same run. The sprites are one world unit across, the size of a level's
// tiles and of the hero (72 pixels at the usual orthographic size of 5).
#include <SDL2/SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "../bench_targets.h"
#include "platform/core/content.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_cache.h"

using namespace platform;

namespace {

constexpr int kSprites = 1500;
constexpr int kLights = 16;

struct Scene {
    std::filesystem::path root;
    std::unique_ptr<World> world;
    RenderSystem* render = nullptr;

    Scene() {
        root = std::filesystem::temp_directory_path() / "quimby-bench-render";
        std::filesystem::create_directories(root / "sprites");
        const char* colours[3] = {"#e05a47", "#4fa3e0", "#7bc96f"};
        for (int i = 0; i < 3; ++i)
            std::ofstream(root / "sprites" / ("s" + std::to_string(i) + ".svg"))
                << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                << R"(<circle cx="50" cy="50" r="46" fill=")" << colours[i]
                << R"(" stroke="#2b2b36" stroke-width="4"/></svg>)";
        world = std::make_unique<World>(std::make_shared<Content>(root));
        render = &world->addSystem<RenderSystem>(RenderOptions{});
        Entity* cam = world->createEntity("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>()->orthographicSize = 5;
        Random rng(7);
        for (int i = 0; i < kSprites; ++i) {
            Entity* e = world->createEntity("Sprite");
            e->setPosition({rng.range(-8.5f, 8.5f), rng.range(-4.8f, 4.8f)});
            auto* s = e->addComponent<SpriteRenderer>();
            s->sprite = loadSprite(world->content(), "sprites/s" + std::to_string(i % 3) + ".svg");
            s->orderInLayer = i % 7;
        }
        Entity* night = world->createEntity("Night");
        auto* global = night->addComponent<Light2D>();
        global->lightType = LightType::Global;
        global->intensity = 0.3f;
        for (int i = 0; i < kLights; ++i) {
            Entity* e = world->createEntity("Lamp");
            e->setPosition({rng.range(-8.0f, 8.0f), rng.range(-4.5f, 4.5f)});
            auto* l = e->addComponent<Light2D>();
            l->outerRadius = 2.5f;
            l->innerRadius = 0.5f;
            l->color = {1, 0.85f, 0.6f, 1};
        }
    }
    ~Scene() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_RenderSystemFrame(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        s.render->draw(*s.world);
        SDL_RenderFlush(s.render->renderer());
    }
    state.counters["rasterizations"] = s.render->textures().rasterizationCount();
}
BENCHMARK(BM_RenderSystemFrame)->Unit(benchmark::kMillisecond);

// The same sprites, already placed, as plain copies of the same textures.
void BM_BareRenderCopy(benchmark::State& state) {
    Scene& s = scene();
    SDL_Renderer* r = s.render->renderer();
    CameraView view = s.world->findFirst<Camera>()->view();
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect source;
        SDL_FRect dest;
    };
    std::vector<Copy> copies;
    for (SpriteRenderer* sr : s.world->findAll<SpriteRenderer>()) {
        const SpriteFrame& f = *sr->sprite.get();
        Vec2 size = sr->drawSize() * view.pixelsPerUnit();
        SpriteTexture t = s.render->textures().get(f, size.x / f.width);
        Vec2 at = view.worldToScreen(sr->entity().position());
        copies.push_back({t.texture,
                          {static_cast<int>(t.source.x), static_cast<int>(t.source.y),
                           static_cast<int>(t.source.w), static_cast<int>(t.source.h)},
                          {at.x - size.x / 2, at.y - size.y / 2, size.x, size.y}});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Copy& c : copies) {
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
            SDL_RenderCopyF(r, c.texture, &c.source, &c.dest);
        }
        SDL_RenderFlush(r);
    }
}
BENCHMARK(BM_BareRenderCopy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setLogEcho(false);
    using M = std::map<std::string, double>;
    return benchtargets::runWithTargets(
        argc, argv,
        {{"1,500 sprites + 16 point lights / bare SDL_RenderCopy",
          [](const M& m) { return m.at("BM_RenderSystemFrame") / m.at("BM_BareRenderCopy"); }, 1.5,
          "ratio"},
         {"SVG rasterizations for 3 sprites at one size",
          [](const M&) {
              return static_cast<double>(scene().render->textures().rasterizationCount());
          },
          3, "count"}});
}
