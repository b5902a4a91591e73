#pragma once
// The click of a menu button, bound to its click and to its selection. A screen that selects a
// button by itself when it opens sets the game manager's `selectedButton` first, so that the
// automatic selection is silent and only the player's own moves click.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
}

namespace quimby {

class gameMANAGEMENT;

class buttonGo : public platform::Component {
  public:
    platform::Ref<platform::AudioSource> audio;  // its own, taken at creation
    platform::Ref<gameMANAGEMENT> gameManagement;

    // Logs "dale", then clicks like selectedGo.
    void audioGo();
    // Plays the click, or, right after a screen selected a button by itself, swallows it.
    void selectedGo();

    void awake() override;
};

}  // namespace quimby
