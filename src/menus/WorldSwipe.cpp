#include "menus/WorldSwipe.h"

#include <cmath>

#include "menus/menuManager.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace quimby {

QUIMBY_COMPONENT(WorldSwipe, t) {
    QUIMBY_FIELDS(t, manager);
    QUIMBY_FIELDS(t, swipeDistance).range(0.0f, 1.0f);
    QUIMBY_FIELDS(t, cardHalfWidth).range(0.0f, 10000.0f);
}

void WorldSwipe::pointerUp(const platform::PointerEvent& event) {
    if (!manager) return;
    const float screenWidth = platform::InputSystem::of(world()).screenSize().x;
    const float dx = event.pixels.x - event.pressPixels.x;
    const float dy = event.pixels.y - event.pressPixels.y;
    if (std::abs(dx) >= swipeDistance * screenWidth && std::abs(dx) > std::abs(dy)) {
        slide(dx < 0);  // dragged to the left: the next world comes in from the right
        return;
    }
    if (!event.inside) return;
    // A tap: the middle card opens, a card to a side comes to the middle.
    const SDL_FRect zone = platform::screenRectOf(entity());
    const platform::Canvas* canvas = platform::Canvas::of(entity());
    const float half = cardHalfWidth * (canvas ? canvas->scale() : 1.0f);
    const float fromMiddle = event.pixels.x - (zone.x + zone.w / 2);
    if (std::abs(fromMiddle) <= half)
        openMiddleWorld();
    else
        slide(fromMiddle > 0);
}

void WorldSwipe::slide(bool right) {
    menuManager& m = *manager;
    m.SoundButton();
    m.slideTheMenu(right);
    if (right)
        m.animRight();
    else
        m.animLeft();
}

// The world buttons are the Back targets of the worlds: 1 to 5, and 11 for the sixth.
void WorldSwipe::openMiddleWorld() {
    menuManager& m = *manager;
    const int index = m.numSlider >= 1 && m.numSlider <= 5 ? m.numSlider : 11;
    if (static_cast<std::size_t>(index) >= m.botonesBackTo.size()) return;
    platform::Entity* card = m.botonesBackTo[static_cast<std::size_t>(index)].get();
    if (auto* button = card ? card->getComponent<platform::Button>() : nullptr) button->click();
}

}  // namespace quimby
