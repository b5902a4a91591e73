#pragma once
// The touch and mouse side of the world selection: an invisible zone over the world cards. A
// swipe slides the cards to the next world or the one before (as the arrows do); a tap on the
// card in the middle opens that world, a tap on a card to a side slides it to the middle.
// The cards keep their buttons for the keys and the gamepad.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_handler.h"

namespace quimby {

class menuManager;

class WorldSwipe : public platform::Component, public platform::PointerHandler {
  public:
    platform::Ref<menuManager> manager;  // content
    float swipeDistance = 0.06f;         // content: a swipe's length, of the screen's width
    float cardHalfWidth = 220;           // content: half the middle card's width, canvas units

    void pointerUp(const platform::PointerEvent& event) override;

  private:
    void slide(bool right);
    void openMiddleWorld();
};

}  // namespace quimby
