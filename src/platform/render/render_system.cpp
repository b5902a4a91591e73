#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/frame_order.h"
#include "platform/core/log.h"
#include "platform/core/run_settings.h"
#include "platform/core/tilemap.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/camera_choice.h"
#include "platform/render/debug_overlay.h"
#include "platform/render/light.h"
#include "platform/render/light_map.h"
#include "platform/render/particle_system.h"
#include "platform/render/png_file.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_config.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_cache.h"
#include "platform/render/tilemap_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/render/virtual_camera.h"
#include "platform/render/world_draw.h"

namespace platform {

namespace {

[[maybe_unused]] const bool installed = registerSystemInstaller(
    "render", frame_order::kRenderSystem, [](World& world, const RunSettings& settings) {
        RenderOptions options;
        options.headless = settings.headless;
        options.width = application().requestedWidth;
        options.height = application().requestedHeight;
        world.addSystem<RenderSystem>(options);
        enableDeveloperOverlayAction(world);  // the input system is installed before us
    });

template <class T>
void addOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void removeFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

enum class ItemKind { Sprite, Tilemap, Particles, Trail };

struct DrawItem {
    int layer;
    int order;
    ItemKind kind;
    Component* component;
};

}  // namespace

RenderSystem::RenderSystem(const RenderOptions& options) : options_(options) {
    std::string error;
    backend_ = RenderBackend::create(options, error);
    if (!backend_) logLine("drawing is off: " + error);
    textures_ = std::make_unique<SpriteTextureCache>(backend_ ? backend_->renderer() : nullptr);
    if (backend_) lightMap_ = std::make_unique<LightMap>(backend_->renderer());
}

RenderSystem::~RenderSystem() {
    // Textures belong to the renderer, so they go first.
    lightMap_.reset();
    textures_.reset();
    backend_.reset();
}

RenderSystem* RenderSystem::find(World& world) {
    return world.system<RenderSystem>();
}

SDL_Renderer* RenderSystem::renderer() {
    return backend_ ? backend_->renderer() : nullptr;
}

SDL_Window* RenderSystem::window() {
    return backend_ ? backend_->window() : nullptr;
}

Vec2 RenderSystem::screenSize() const {
    if (backend_) {
        Vec2 s = backend_->outputSize();
        if (s.x > 0 && s.y > 0) return s;
    }
    return {static_cast<float>(options_.width), static_cast<float>(options_.height)};
}

SpriteTextureCache& RenderSystem::textures() {
    return *textures_;
}

void RenderSystem::addOverlayDrawer(Object& owner, int order, OverlayDrawer drawer) {
    if (!drawer) return;
    Overlay o{owner.lifeToken(), order, ++overlaySerial_, std::move(drawer)};
    auto at =
        std::upper_bound(overlays_.begin(), overlays_.end(), o,
                         [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    overlays_.insert(at, std::move(o));
}

Camera* RenderSystem::mainCamera() const {
    return chooseMainCamera(cameras_);
}

VirtualCamera* RenderSystem::liveVirtualCamera() const {
    return chooseLiveVirtualCamera(virtualCameras_);
}

void RenderSystem::attach(Camera* c) {
    addOnce(cameras_, c);
}
void RenderSystem::detach(Camera* c) {
    removeFrom(cameras_, c);
}
void RenderSystem::attach(SpriteRenderer* r) {
    addOnce(sprites_, r);
}
void RenderSystem::detach(SpriteRenderer* r) {
    removeFrom(sprites_, r);
}
void RenderSystem::attach(TilemapRenderer* r) {
    addOnce(tilemaps_, r);
}
void RenderSystem::detach(TilemapRenderer* r) {
    removeFrom(tilemaps_, r);
}
void RenderSystem::attach(Light2D* l) {
    addOnce(lights_, l);
}
void RenderSystem::detach(Light2D* l) {
    removeFrom(lights_, l);
}
void RenderSystem::attach(ParticleSystem* p) {
    addOnce(particles_, p);
}
void RenderSystem::detach(ParticleSystem* p) {
    removeFrom(particles_, p);
}
void RenderSystem::attach(TrailRenderer* t) {
    addOnce(trails_, t);
}
void RenderSystem::detach(TrailRenderer* t) {
    removeFrom(trails_, t);
}

void RenderSystem::attach(VirtualCamera* v) {
    addOnce(virtualCameras_, v);
    v->activation_ = ++vcamSerial_;
}

void RenderSystem::detach(VirtualCamera* v) {
    removeFrom(virtualCameras_, v);
}

void RenderSystem::beginFrame(World& world) {
    world_ = &world;
    // F3 as the input system has it this frame (it reads its devices first), so a scripted
    // F3 works headless and a tap shorter than a frame still counts.
    if (developerOverlayPressed(world)) toggleDeveloperOverlay();
}

void RenderSystem::afterUpdate(World& world) {
    float dt = static_cast<float>(world.time().deltaTime());
    for (ParticleSystem* p : particles_)
        if (p->isActiveAndEnabled()) p->simulate(dt);
    for (TrailRenderer* t : trails_)
        if (t->isActiveAndEnabled()) t->simulate(dt);
}

void RenderSystem::afterLateUpdate(World& world) {
    settleCameras(static_cast<float>(world.time().deltaTime()));
}

void RenderSystem::afterSceneStart(World&) {
    settleCameras(0);
}

void RenderSystem::settleCameras(float dt) {
    Camera* camera = mainCamera();
    float aspect = camera ? camera->aspect() : screenSize().x / std::max(1.0f, screenSize().y);
    // A copy: following may enable or disable cameras.
    std::vector<VirtualCamera*> cameras = virtualCameras_;
    for (VirtualCamera* v : cameras)
        if (v->isActiveAndEnabled()) v->updateFollow(dt, aspect);
    if (camera)
        if (auto* brain = camera->getComponent<CameraBrain>(); brain && brain->isActiveAndEnabled())
            brain->apply(dt);
}

void RenderSystem::endFrame(World& world) {
    world_ = &world;
    if (drawingEachFrame_) draw(world);
    if (backend_ && drawingEachFrame_) {
        if (backend_->headless())
            SDL_RenderFlush(backend_->renderer());
        else
            backend_->present();
    }
    textures_->endFrame(++frames_);
}

void RenderSystem::draw(World& world) {
    SDL_Renderer* r = renderer();
    if (!r) return;
    backend_->apply(application());
    Vec2 screen = screenSize();
    SDL_RenderSetClipRect(r, nullptr);
    Camera* camera = mainCamera();
    CameraView view = camera ? camera->viewOn(screen) : CameraView{};
    bool fullScreen = camera && view.pixels.x <= 0 && view.pixels.y <= 0 &&
                      view.pixels.w >= screen.x && view.pixels.h >= screen.y;
    if (!fullScreen) {
        // Bars outside the camera's viewport.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    if (camera) {
        SDL_Rect clip{static_cast<int>(view.pixels.x), static_cast<int>(view.pixels.y),
                      static_cast<int>(view.pixels.w + 0.5f),
                      static_cast<int>(view.pixels.h + 0.5f)};
        SDL_RenderSetClipRect(r, &clip);
        const Color& bg = camera->backgroundColor;
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, colorByte(bg.r), colorByte(bg.g), colorByte(bg.b), 255);
        SDL_RenderFillRectF(r, &view.pixels);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        drawWorld(world, view);
        if (developerOverlay_) drawDeveloperOverlay(r, world, view);
        SDL_RenderSetClipRect(r, nullptr);
    }
    drawOverlays(screen);
}

void RenderSystem::drawWorld(World& world, const CameraView& view) {
    const RenderConfig& config = renderConfig(world.hasContent() ? &world.content() : nullptr);
    thread_local std::vector<DrawItem> lit, unlit;
    lit.clear();
    unlit.clear();
    auto add = [&](bool unlitFlag, int layer, int order, ItemKind kind, Component* c) {
        (unlitFlag || config.layerUnlit(layer) ? unlit : lit).push_back({layer, order, kind, c});
    };
    for (SpriteRenderer* s : sprites_)
        if (s->sprite && s->isActiveAndEnabled())
            add(s->unlit, s->sortingLayer.index(config), s->orderInLayer, ItemKind::Sprite, s);
    for (TilemapRenderer* t : tilemaps_)
        if (t->isActiveAndEnabled()) {
            Tilemap* map = t->tilemap();
            add(t->unlit, t->sortingLayer().index(config), map ? map->order : 0, ItemKind::Tilemap,
                t);
        }
    for (ParticleSystem* p : particles_)
        if (p->isActiveAndEnabled() && !p->particles().empty())
            add(false, p->sortingLayer.index(config), p->orderInLayer, ItemKind::Particles, p);
    for (TrailRenderer* t : trails_)
        if (t->isActiveAndEnabled() && t->points().size() >= 2)
            add(false, t->sortingLayer.index(config), t->orderInLayer, ItemKind::Trail, t);
    auto byLayer = [](const DrawItem& a, const DrawItem& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    };
    std::stable_sort(lit.begin(), lit.end(), byLayer);
    std::stable_sort(unlit.begin(), unlit.end(), byLayer);
    DrawTarget target{renderer(), *textures_, view, lightMap_->disc(0.15f)};
    auto drawAll = [&](const std::vector<DrawItem>& items) {
        for (const DrawItem& item : items) switch (item.kind) {
                case ItemKind::Sprite:
                    drawSpriteRenderer(target, *static_cast<SpriteRenderer*>(item.component));
                    break;
                case ItemKind::Tilemap:
                    drawTilemap(target, *static_cast<TilemapRenderer*>(item.component));
                    break;
                case ItemKind::Particles:
                    drawParticles(target, *static_cast<ParticleSystem*>(item.component));
                    break;
                case ItemKind::Trail:
                    drawTrail(target, *static_cast<TrailRenderer*>(item.component));
                    break;
            }
    };
    drawAll(lit);
    lightMap_->apply(view, lights_, backend_->frameSurface());
    drawAll(unlit);
}

void RenderSystem::drawOverlays(Vec2 screen) {
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(),
                                   [](const Overlay& o) { return !*o.life; }),
                    overlays_.end());
    // A copy: a drawer may add another or destroy an owner.
    std::vector<Overlay> drawers = overlays_;
    for (const Overlay& o : drawers) {
        if (!*o.life) continue;
        o.draw(renderer(), screen);
        SDL_RenderSetClipRect(renderer(), nullptr);
        SDL_RenderSetViewport(renderer(), nullptr);
        SDL_SetRenderDrawBlendMode(renderer(), SDL_BLENDMODE_BLEND);
    }
}

bool RenderSystem::saveScreenshot(const std::string& pngPath, std::string& error) {
    if (!backend_) {
        error = "drawing is off (no renderer could be made)";
        return false;
    }
    // A window's back buffer is undefined after presenting, so the frame is drawn again.
    if (!backend_->headless() && world_) draw(*world_);
    SDL_Surface* frame = backend_->capture(error);
    if (!frame) return false;
    bool ok = savePng(frame, pngPath, error);
    SDL_FreeSurface(frame);
    return ok;
}

}  // namespace platform
