#pragma once
// The drawing service of a world: the window (or, headless, an offscreen surface of the same
// size), the renderer, and the frame's picture: the main camera's view, sorting layers,
// sprites and tilemaps, the light map, particles and trails, then the overlay drawers. It also
// saves screenshots (FrameCapture) and settles the follow cameras after late update.
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/device_events.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/world_system.h"
#include "platform/render/camera_view.h"

namespace platform {

class Camera;
class SpriteRenderer;
class TilemapRenderer;
class Light2D;
class ParticleSystem;
class TrailRenderer;
class VirtualCamera;
class SpriteTextureCache;
class SpriteBatch;
class RenderBackend;
class LightMap;
struct RunSettings;

struct RenderOptions {
    bool headless = true;
    int width = 1280;  // window or offscreen size in pixels
    int height = 720;
    std::string title = "quimby";
};

class RenderSystem : public WorldSystem, public FrameCapture {
  public:
    using OverlayDrawer = std::function<void(SDL_Renderer*, Vec2 screen)>;

    explicit RenderSystem(const RenderOptions& options);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem* find(World& world);

    // Null when neither a window nor an offscreen surface could be made (then nothing draws).
    SDL_Renderer* renderer();
    SDL_Window* window();
    // Headless, the picture in memory the frame is drawn into (else null).
    SDL_Surface* frameSurface();
    // The drawing surface in pixels, read from the renderer every frame.
    Vec2 screenSize() const;
    SpriteTextureCache& textures();

    // Draws after the world, in ascending order (the user interface uses 100). The drawer is
    // dropped once `owner` is destroyed.
    void addOverlayDrawer(Object& owner, int order, OverlayDrawer drawer);

    // Colliders, triggers and camera bounds drawn on top (off by default; the
    // "DeveloperOverlay" action, F3, toggles it).
    void toggleDeveloperOverlay() { developerOverlay_ = !developerOverlay_; }
    void setDeveloperOverlay(bool on) { developerOverlay_ = on; }
    bool developerOverlay() const { return developerOverlay_; }

    // The camera that is drawn: the enabled one tagged "MainCamera", else the first enabled.
    Camera* mainCamera() const;
    // The highest-priority active virtual camera (the later one on a tie); null when none.
    VirtualCamera* liveVirtualCamera() const;

    // Draws the frame now (endFrame does this every frame).
    void draw(World& world);
    // A run that only simulates (a benchmark of play) may switch the end-of-frame drawing off;
    // cameras still move, and draw() and screenshots still work.
    void setDrawingEachFrame(bool on) { drawingEachFrame_ = on; }

    bool saveScreenshot(const std::string& pngPath, std::string& error) override;

    // The components listed while they are enabled (cameras, virtual cameras, sprite and tile
    // map renderers, lights, particles, trails: RenderListed puts them on and takes them off).
    // attach returns the enabling's number, larger for later ones.
    template <class T>
    std::uint64_t attach(T& item);
    template <class T>
    void detach(T& item);
    template <class T>
    const std::vector<T*>& listed() const {
        return std::get<std::vector<T*>>(lists_);
    }
    const std::vector<Light2D*>& lights() const { return listed<Light2D>(); }

    // Renderer calls of the world's sprite copies so far (one per run of one texture).
    long spriteBatchCalls() const;

    void beginFrame(World& world) override;
    void afterUpdate(World& world) override;
    void afterLateUpdate(World& world) override;
    // A scene loaded in this frame is drawn at its start: its cameras frame their targets at
    // once (a new follow camera snaps; nothing moves with time).
    void afterSceneStart(World& world) override;
    void endFrame(World& world) override;

  private:
    struct Overlay {
        LifeToken life;
        int order;
        std::uint64_t serial;
        OverlayDrawer draw;
    };
    void drawWorld(World& world, const CameraView& view);
    void settleCameras(float dt);
    void drawOverlays(Vec2 screen);

    RenderOptions options_;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<SpriteTextureCache> textures_;
    std::unique_ptr<LightMap> lightMap_;
    World* world_ = nullptr;  // the world drawn last (screenshots in a window redraw it)
    std::tuple<std::vector<Camera*>, std::vector<VirtualCamera*>, std::vector<SpriteRenderer*>,
               std::vector<TilemapRenderer*>, std::vector<Light2D*>, std::vector<ParticleSystem*>,
               std::vector<TrailRenderer*>>
        lists_;
    std::uint64_t listed_ = 0;
    std::unique_ptr<SpriteBatch> batch_;
    std::vector<Overlay> overlays_;
    std::uint64_t overlaySerial_ = 0;
    std::int64_t frames_ = 0;
    bool drawingEachFrame_ = true;
    bool developerOverlay_ = false;
};

}  // namespace platform
