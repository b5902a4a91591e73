#pragma once
// A world's totem icon on the main menu: lit once the world's totem is held. Set at start.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Image;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

class collectableXtension : public platform::Component {
  public:
    // Content.
    std::int32_t numCollectibles = 0;  // the totem shown, 0 to 4
    platform::Ref<platform::Image> totem;

    // State.
    platform::Ref<gameMANAGEMENT> gameManagement;

    void start() override;
    void actualizarColeccion();
};

}  // namespace quimby
