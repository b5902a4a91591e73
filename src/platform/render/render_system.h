#pragma once
// The drawing service of a world: the window (or, headless, an offscreen surface of the same
// size), the renderer, and the frame's picture: the main camera's view, sorting layers,
// sprites and tilemaps, the light map, particles and trails, then the overlay drawers. It also
// saves screenshots (FrameCapture) and settles the follow cameras after late update.
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>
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

    // Renderers register themselves while they are enabled.
    void attach(Camera* c);
    void detach(Camera* c);
    void attach(SpriteRenderer* r);
    void detach(SpriteRenderer* r);
    void attach(TilemapRenderer* r);
    void detach(TilemapRenderer* r);
    void attach(Light2D* l);
    void detach(Light2D* l);
    void attach(ParticleSystem* p);
    void detach(ParticleSystem* p);
    void attach(TrailRenderer* t);
    void detach(TrailRenderer* t);
    void attach(VirtualCamera* v);
    void detach(VirtualCamera* v);

    const std::vector<Light2D*>& lights() const { return lights_; }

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
    std::vector<Camera*> cameras_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<TilemapRenderer*> tilemaps_;
    std::vector<Light2D*> lights_;
    std::vector<ParticleSystem*> particles_;
    std::vector<TrailRenderer*> trails_;
    std::vector<VirtualCamera*> virtualCameras_;
    std::vector<Overlay> overlays_;
    std::uint64_t overlaySerial_ = 0;
    std::uint64_t vcamSerial_ = 0;
    std::int64_t frames_ = 0;
    bool drawingEachFrame_ = true;
    bool developerOverlay_ = false;
};

}  // namespace platform
