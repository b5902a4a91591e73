#pragma once
// The widget service of a world: the fonts of every text, the canvases and selectable widgets
// that are enabled, the screen size the layout is made for, and the drawing of all canvases
// and world texts after the world (as an overlay of the render system).
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/world_system.h"
#include "platform/text/font_library.h"

namespace platform {

class Canvas;
class EventSystem;
class Selectable;
class WorldText;
class UiPainter;
class World;

class UiSystem : public WorldSystem {
  public:
    // Order of the widget overlay among the render system's overlays.
    static constexpr int kOverlayOrder = 100;

    UiSystem();
    ~UiSystem() override;

    // The world's widget service, added on first use when the world was made without it.
    static UiSystem& of(World& world);

    FontLibrary& fonts() { return fonts_; }

    // Pixels of the screen the widgets are laid out for. Drawing sets it every frame; before
    // the first drawing (and without a render system) it is the requested resolution.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 pixels);

    // Bookkeeping of the components (they join in onEnable and leave in onDisable).
    void add(Canvas* canvas);
    void remove(Canvas* canvas);
    void add(Selectable* selectable);
    void remove(Selectable* selectable);
    void add(WorldText* text);
    void remove(WorldText* text);
    void add(EventSystem* events);
    void remove(EventSystem* events);
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    const std::vector<Selectable*>& selectables() const { return selectables_; }
    const std::vector<WorldText*>& worldTexts() const { return worldTexts_; }
    // Enabled event systems, in the order they were enabled.
    const std::vector<EventSystem*>& eventSystems() const { return eventSystems_; }
    // Screen-space canvases in drawing order (the last one is on top); world-space ones first.
    std::vector<Canvas*> canvasesInDrawOrder() const;

    // Draws world-space canvases and world texts, then the screen canvases by sort order.
    void draw(World& world, SDL_Renderer* renderer, Vec2 screenSize);

    void beginFrame(World& world) override;

  private:
    void connectDrawing(World& world);

    FontLibrary fonts_;
    Vec2 screenSize_;
    bool drawingConnected_ = false;
    std::vector<Canvas*> canvases_;
    std::vector<Selectable*> selectables_;
    std::vector<WorldText*> worldTexts_;
    std::vector<EventSystem*> eventSystems_;
    std::unique_ptr<UiPainter> painter_;
    Object life_;  // owns the overlay drawer
};

}  // namespace platform
