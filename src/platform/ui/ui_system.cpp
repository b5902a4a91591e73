/*
 * Keeps a world's lists of enabled widgets and passes drawing on to UiPainter. The service is
 * created by the installer or by the first call of UiSystem::of, and hooks itself into the render
 * system as an overlay. As the render system may be added later, beginFrame tries the hook again
 * until it succeeds, then passes the current screen size on to input.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/frame_order.h"
#include "platform/core/run_settings.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_painter.h"

namespace platform {
namespace {

// After the render system, so that the overlay can be connected at once.
[[maybe_unused]] const bool kInstalled = registerSystemInstaller(
    "ui", frame_order::kUiSystem, [](World& world, const RunSettings&) { UiSystem::of(world); });

// Adding an item twice keeps its first place, so the lists stay in enabling order, which the
// stable sorts for drawing rely on.
template <class T>
void addOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

UiSystem::UiSystem()
    : screenSize_{static_cast<float>(application().requestedWidth),
                  static_cast<float>(application().requestedHeight)},
      painter_(std::make_unique<UiPainter>()) {}

// Defined here because destroying painter_ needs the full UiPainter type, which the header just
// declares.
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::of(World& world) {
    UiSystem* ui = world.system<UiSystem>();
    if (!ui) ui = &world.addSystem<UiSystem>();
    ui->connectDrawing(world);
    return *ui;
}

void UiSystem::setScreenSize(Vec2 pixels) {
    // A size with a zero or negative side is ignored and the last usable one stays.
    if (pixels.x > 0 && pixels.y > 0) screenSize_ = pixels;
}

void UiSystem::add(Canvas* canvas) {
    addOnce(canvases_, canvas);
}
void UiSystem::remove(Canvas* canvas) {
    std::erase(canvases_, canvas);
}
void UiSystem::add(Selectable* selectable) {
    addOnce(selectables_, selectable);
}
void UiSystem::remove(Selectable* selectable) {
    std::erase(selectables_, selectable);
}
void UiSystem::add(WorldText* text) {
    addOnce(worldTexts_, text);
}
void UiSystem::remove(WorldText* text) {
    std::erase(worldTexts_, text);
}
void UiSystem::add(EventSystem* events) {
    addOnce(eventSystems_, events);
}
void UiSystem::remove(EventSystem* events) {
    std::erase(eventSystems_, events);
}

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_)
        if (Canvas::of(c->entity()) == c) roots.push_back(c);
    // Stable: canvases of one sort order draw in the order they were enabled.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        // UiPainter::draw depends on world-space canvases coming first, whatever their sortOrder:
        // world 5, screen -1, screen 0.
        if (a->worldSpace() != b->worldSpace()) return a->worldSpace();
        return a->sortOrder < b->sortOrder;
    });
    return roots;
}

void UiSystem::draw(World& world, SDL_Renderer* renderer, Vec2 screenSize) {
    setScreenSize(screenSize);
    painter_->draw(world, *this, renderer);
}

void UiSystem::beginFrame(World& world) {
    connectDrawing(world);
    if (RenderSystem* render = RenderSystem::find(world)) setScreenSize(render->screenSize());
    // Touch positions arrive in 0..1 of the screen; the input system scales them by this.
    if (InputSystem* input = InputSystem::find(world)) input->setScreenSize(screenSize_);
}

void UiSystem::connectDrawing(World& world) {
    // A second registration would draw all widgets twice a frame.
    if (drawingConnected_) return;
    RenderSystem* render = RenderSystem::find(world);
    if (!render) return;
    drawingConnected_ = true;
    render->addOverlayDrawer(life_, kOverlayOrder, [this, &world](SDL_Renderer* r, Vec2 screen) {
        draw(world, r, screen);
    });
}

}  // namespace platform
