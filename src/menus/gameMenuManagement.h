#pragma once
// The level's in-game menu. Only the pause flag for now; the menu flow comes later.
#include "platform/core/component.h"

namespace quimby {

class gameMenuManagement : public platform::Component {
  public:
    bool pausado = false;  // the pause menu is open

    // The level goal hands over to the result screen.
    void despiertaResultados();
};

}  // namespace quimby
