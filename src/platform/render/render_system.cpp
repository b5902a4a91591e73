/*
 * Runs a world's drawing from registration to the saved screenshot. Components put themselves on
 * typed lists when enabled; after update the particles and trails advance, after late update the
 * cameras settle, and endFrame draws and presents. draw lays down the background, then the world
 * in two sorted passes with the light map between them, then the overlays. If no backend could be
 * made, the system stays in place and simulates, but draw returns at once. The lists hold plain
 * pointers, so a component has to be taken off its list before it goes away.
 */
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
#include "platform/render/sprite_batch.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_cache.h"
#include "platform/render/tilemap_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/render/virtual_camera.h"
#include "platform/render/world_draw.h"

namespace platform {

namespace {

// Initialising this constant is what registers the installer; its value is not read. The size is
// taken from the application when the installer runs, and the title keeps its default.
[[maybe_unused]] const bool installed = registerSystemInstaller(
    "render", frame_order::kRenderSystem, [](World& world, const RunSettings& settings) {
        RenderOptions options;
        options.headless = settings.headless;
        options.width = application().requestedWidth;
        options.height = application().requestedHeight;
        world.addSystem<RenderSystem>(options);
        enableDeveloperOverlayAction(world);  // the input system is installed before us
    });

enum class ItemKind { Sprite, Tilemap, Particles, Trail };

// `kind` tells drawWorld which type to cast `component` back to, so the two must be set together.
struct DrawItem {
    ItemKind kind;
    Component* component;
    SpritePlacement placement;  // sprites: worked out while culling
};

// Sorting layer, then order in layer, as one unsigned number.
std::uint64_t sortKey(int layer, int order) {
    // Flipping the top bit makes signed numbers compare correctly as unsigned ones: -1 becomes
    // 0x7FFFFFFF and 0 becomes 0x80000000, so order -1 sorts below order 0. The layer fills the
    // upper 32 bits and therefore outweighs any order.
    auto bits = [](int v) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v) ^ 0x80000000u);
    };
    return bits(layer) << 32 | bits(order);
}

}  // namespace

RenderSystem::RenderSystem(const RenderOptions& options) : options_(options) {
    std::string error;
    backend_ = RenderBackend::create(options, error);
    if (!backend_) logLine("drawing is off: " + error);
    // The texture cache is made even without a renderer, because textures() and endFrame use it
    // unconditionally. The light map and batch stay null then, and draw returns before reaching
    // them.
    textures_ = std::make_unique<SpriteTextureCache>(backend_ ? backend_->renderer() : nullptr);
    if (backend_) {
        lightMap_ = std::make_unique<LightMap>(backend_->renderer());
        batch_ = std::make_unique<SpriteBatch>(backend_->renderer());
    }
}

RenderSystem::~RenderSystem() {
    // Textures belong to the renderer, so they go first.
    batch_.reset();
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

SDL_Surface* RenderSystem::frameSurface() {
    return backend_ ? backend_->frameSurface() : nullptr;
}

// Falls back to the requested size when there is no backend or it reports a zero size, so that
// layout and camera code still get a usable screen.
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
    // The list stays sorted by order, and upper_bound places a newcomer after its equals. With 50,
    // 100, 100 present, another 100 goes last and a 60 goes between 50 and the first 100.
    auto at =
        std::upper_bound(overlays_.begin(), overlays_.end(), o,
                         [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    overlays_.insert(at, std::move(o));
}

Camera* RenderSystem::mainCamera() const {
    return chooseMainCamera(listed<Camera>());
}

VirtualCamera* RenderSystem::liveVirtualCamera() const {
    return chooseLiveVirtualCamera(listed<VirtualCamera>());
}

// A second attach does not list the item twice or move it, but still returns a new number. The
// counter is shared by all kinds and starts at 1, which leaves 0 to mean never enabled.
template <class T>
std::uint64_t RenderSystem::attach(T& item) {
    auto& list = std::get<std::vector<T*>>(lists_);
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
    return ++listed_;
}

// The remaining items keep their order, which decides ties in drawWorld. An item that is not
// listed is ignored.
template <class T>
void RenderSystem::detach(T& item) {
    auto& list = std::get<std::vector<T*>>(lists_);
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

// In a world without a render system nothing is listed and listedOrder_ keeps its value.
template <class Self>
void RenderListed<Self>::onEnable() {
    if (auto* rs = world().template system<RenderSystem>())
        listedOrder_ = rs->attach(static_cast<Self&>(*this));
}

template <class Self>
void RenderListed<Self>::onDisable() {
    if (auto* rs = world().template system<RenderSystem>()) rs->detach(static_cast<Self&>(*this));
}

// The member bodies are visible only in this source, so each listed type is instantiated here. A
// new kind needs a line here and its own vector in lists_.
template class RenderListed<Camera>;
template class RenderListed<VirtualCamera>;
template class RenderListed<SpriteRenderer>;
template class RenderListed<TilemapRenderer>;
template class RenderListed<Light2D>;
template class RenderListed<ParticleSystem>;
template class RenderListed<TrailRenderer>;

long RenderSystem::spriteBatchCalls() const {
    return batch_ ? batch_->geometryCalls() : 0;
}

void RenderSystem::beginFrame(World& world) {
    world_ = &world;
    // F3 as the input system has it this frame (it reads its devices first), so a scripted
    // F3 works headless and a tap shorter than a frame still counts.
    if (developerOverlayPressed(world)) toggleDeveloperOverlay();
}

// These loops walk the lists themselves, so simulate must not enable or disable a component of the
// kind being walked. They run even when drawing at the end of the frame is switched off.
void RenderSystem::afterUpdate(World& world) {
    float dt = static_cast<float>(world.time().deltaTime());
    for (ParticleSystem* p : listed<ParticleSystem>())
        if (p->isActiveAndEnabled()) p->simulate(dt);
    for (TrailRenderer* t : listed<TrailRenderer>())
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
    // Without a main camera the shape of the screen is used: 1280 by 720 gives about 1.78. The
    // lower bound of 1 avoids dividing by zero.
    float aspect = camera ? camera->aspect() : screenSize().x / std::max(1.0f, screenSize().y);
    // A copy: following may enable or disable cameras.
    std::vector<VirtualCamera*> cameras = listed<VirtualCamera>();
    for (VirtualCamera* v : cameras)
        if (v->isActiveAndEnabled()) v->updateFollow(dt, aspect);
    // The brain comes after the loop, so it works with virtual cameras that have already moved
    // this frame.
    if (camera)
        if (auto* brain = camera->getComponent<CameraBrain>(); brain && brain->isActiveAndEnabled())
            brain->apply(dt);
}

void RenderSystem::endFrame(World& world) {
    world_ = &world;
    if (drawingEachFrame_) draw(world);
    if (backend_ && drawingEachFrame_) {
        // Headless there is nothing to present, but the flush makes the queued drawing reach the
        // surface that frameSurface hands out.
        if (backend_->headless())
            SDL_RenderFlush(backend_->renderer());
        else
            backend_->present();
    }
    // Frames are counted, and the cache is told of them, even when nothing was drawn.
    textures_->endFrame(++frames_);
}

void RenderSystem::draw(World& world) {
    SDL_Renderer* r = renderer();
    if (!r) return;
    // Pending window changes go first, because they can alter the output size measured on the next
    // line.
    backend_->apply(application());
    Vec2 screen = screenSize();
    SDL_RenderSetClipRect(r, nullptr);
    Camera* camera = mainCamera();
    CameraView view = camera ? camera->viewOn(screen) : CameraView{};
    // When the view covers the whole screen, the background fill below overwrites every pixel, so
    // clearing to black can be skipped. Without a camera this is false, and the overlays are drawn
    // on black.
    bool fullScreen = camera && view.pixels.x <= 0 && view.pixels.y <= 0 &&
                      view.pixels.w >= screen.x && view.pixels.h >= screen.y;
    if (!fullScreen) {
        // Bars outside the camera's viewport.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    if (camera) {
        // The size is rounded to the nearest pixel: a width of 639.6 becomes 640, where a plain
        // cast would cut it to 639.
        SDL_Rect clip{static_cast<int>(view.pixels.x), static_cast<int>(view.pixels.y),
                      static_cast<int>(view.pixels.w + 0.5f),
                      static_cast<int>(view.pixels.h + 0.5f)};
        SDL_RenderSetClipRect(r, &clip);
        const Color& bg = camera->backgroundColor;
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, colorByte(bg.r), colorByte(bg.g), colorByte(bg.b), 255);
        // A fill is used because SDL_RenderClear ignores the clip rectangle and would paint over
        // the bars too.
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
    // Only what shows in the view is sorted. On a tie of layer and order, sprites come first,
    // then tile maps, particles and trails, each kind in the order it was enabled.
    thread_local std::vector<DrawItem> items;
    thread_local std::vector<std::pair<std::uint64_t, std::uint32_t>> lit, unlit;
    items.clear();
    lit.clear();
    unlit.clear();
    // A component is unlit through its own flag or through its layer. The index stored with the
    // key is the place the item is about to take in `items`, so it has to be read before the push.
    auto add = [&](bool unlitFlag, int layer, int order, const DrawItem& item) {
        (unlitFlag || config.layerUnlit(layer) ? unlit : lit)
            .emplace_back(sortKey(layer, order), static_cast<std::uint32_t>(items.size()));
        items.push_back(item);
    };
    DrawItem item{ItemKind::Sprite, nullptr, {}};
    for (SpriteRenderer* s : listed<SpriteRenderer>())
        if (s->isActiveAndEnabled() && placeSpriteRenderer(view, *s, item.placement)) {
            item.component = s;
            add(s->unlit, s->sortingLayer.index(config), s->orderInLayer, item);
        }
    item = {ItemKind::Tilemap, nullptr, {}};
    for (TilemapRenderer* t : listed<TilemapRenderer>())
        if (t->isActiveAndEnabled() && tilemapInView(view, *t)) {
            item.component = t;
            add(t->unlit, t->sortingLayer().index(config), t->tilemap()->order, item);
        }
    item.kind = ItemKind::Particles;
    for (ParticleSystem* p : listed<ParticleSystem>())
        if (p->isActiveAndEnabled() && !p->particles().empty()) {
            item.component = p;
            // Particles and trails have no unlit flag of their own here; only their layer can take
            // them out of the light.
            add(false, p->sortingLayer.index(config), p->orderInLayer, item);
        }
    item.kind = ItemKind::Trail;
    // A trail needs two points to have a segment to draw.
    for (TrailRenderer* t : listed<TrailRenderer>())
        if (t->isActiveAndEnabled() && t->points().size() >= 2) {
            item.component = t;
            add(false, t->sortingLayer.index(config), t->orderInLayer, item);
        }
    // Pairs compare by key and then by index. Indices are unique and follow the order of
    // collection, so ties come out the same way every frame without a stable sort.
    std::sort(lit.begin(), lit.end());
    std::sort(unlit.begin(), unlit.end());
    DrawTarget target{*batch_, *textures_, view};
    auto drawAll = [&](const std::vector<std::pair<std::uint64_t, std::uint32_t>>& order) {
        for (const auto& [key, index] : order) {
            const DrawItem& d = items[index];
            switch (d.kind) {
                case ItemKind::Sprite:
                    drawSpriteRenderer(target, *static_cast<SpriteRenderer*>(d.component),
                                       d.placement);
                    break;
                case ItemKind::Tilemap:
                    drawTilemap(target, *static_cast<TilemapRenderer*>(d.component));
                    break;
                case ItemKind::Particles:
                    drawParticles(target, *static_cast<ParticleSystem*>(d.component));
                    break;
                case ItemKind::Trail:
                    drawTrail(target, *static_cast<TrailRenderer*>(d.component));
                    break;
            }
        }
        // Copies still waiting in the batch must reach the renderer now. Otherwise lit sprites
        // would be drawn after the light map and escape it.
        batch_->flush();
    };
    drawAll(lit);
    lightMap_->apply(view, lights(), backend_->frameSurface());
    // The unlit pass comes last whatever its layers are, so an unlit item in "Background" covers a
    // lit one in "Foreground".
    drawAll(unlit);
}

void RenderSystem::drawOverlays(Vec2 screen) {
    // Drawers whose owner is gone are removed here, before the copy is made, and not at the moment
    // the owner is destroyed.
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(),
                                   [](const Overlay& o) { return !*o.life; }),
                    overlays_.end());
    // A copy: a drawer may add another or destroy an owner.
    std::vector<Overlay> drawers = overlays_;
    for (const Overlay& o : drawers) {
        // Tested again because an earlier drawer in this pass may have destroyed this owner. A
        // drawer added during the pass is not in the copy and first draws next time.
        if (!*o.life) continue;
        o.draw(renderer(), screen);
        // Clip, viewport and blend mode are put back after each drawer, so that one cannot disturb
        // the next or the following frame.
        SDL_RenderSetClipRect(renderer(), nullptr);
        SDL_RenderSetViewport(renderer(), nullptr);
        SDL_SetRenderDrawBlendMode(renderer(), SDL_BLENDMODE_BLEND);
    }
}

// Headless, the surface still holds the last drawn frame and is read as it is. In a window,
// drawing again also runs the overlay drawers once more. Either capture or savePng sets `error` on
// failure, and the captured surface is freed whether or not the file was saved.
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
