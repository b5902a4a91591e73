#pragma once
// Turns a level object (a character or a decoration) to face the hero.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class SpriteRenderer;
}

namespace quimby {

class PlayerMovement;

class playerLook : public platform::Component {
  public:
    bool flipeaRenderer = false;  // content: also mirror the sprite
    platform::Ref<PlayerMovement> player;
    bool mirandoDerecha = true;
    platform::Ref<platform::SpriteRenderer> renderer;  // taken at start with flipeaRenderer

    void start() override;
    void update() override;
};

}  // namespace quimby
