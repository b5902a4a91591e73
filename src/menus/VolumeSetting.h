#pragma once
// A volume slider of the options: it shows the game manager's music or sound volume when its
// page opens, and its onValueChanged call (setVolume) writes the volume back and applies it at
// once: the music to the music player, the sound to everything.
#include "platform/core/component.h"

namespace quimby {

class gameMANAGEMENT;

class VolumeSetting : public platform::Component {
  public:
    bool musica = true;  // content: the music volume, else the sound volume

    void setVolume(float volume);
    // Writes one of the two volumes (0..1) and applies it.
    static void apply(gameMANAGEMENT& gm, bool music, float volume);

    void onEnable() override;
};

}  // namespace quimby
