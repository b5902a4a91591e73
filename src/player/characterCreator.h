#pragma once
// Puts the hero into the level: a copy of the game manager's hero template at the spawn
// marker, followed by the level's follow camera. A level that places its own hero keeps it.
// Either way the hero is linked to the level's interface (see levelInterfaceLink.h).
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class VirtualCamera;
}

namespace quimby {

class gameMANAGEMENT;

class characterCreator : public platform::Component {
  public:
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<platform::Entity> Player;         // the hero once placed
    platform::Ref<platform::Entity> spawnPosition;  // content: the spawn marker
    platform::Ref<platform::VirtualCamera> camera;  // content: the follow camera

    void start() override;
};

}  // namespace quimby
