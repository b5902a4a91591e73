#pragma once
// A menu button (with its picture and an optional backdrop) usable only once a given level
// is finished, or always. Decided once, at creation.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

class arrowStop : public platform::Component {
  public:
    // Content.
    std::int32_t numMelon = 0;  // the level whose watermelon unlocks the button
    bool activoSiempre = false;
    platform::Ref<platform::Entity> fondo;  // may be empty

    // State.
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<platform::Button> thisLevelButton;  // on the same entity
    platform::Ref<platform::Image> sprite;            // on the same entity

    void awake() override;
};

}  // namespace quimby
