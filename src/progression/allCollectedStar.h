#pragma once
// The all-collected star of a level button on the main menu: lit when the level's watermelon,
// medal and a gem are held, and on the five levels that own a world's totem, that totem too.
// It waits frame by frame for the game manager rather than failing without one.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace platform {
class Image;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

class allCollectedStar : public platform::Component {
  public:
    // Content.
    std::int32_t numNivel = 0;  // the level shown

    // State.
    platform::Ref<platform::Image> estrella;  // the image on the same entity
    platform::Ref<gameMANAGEMENT> gameManager;

    void start() override;
    void actualizaAllStars();

  private:
    platform::Sequence esperaManager();
};

}  // namespace quimby
