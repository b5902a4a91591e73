/*
 * Plays a button's sound unless the game manager's selectedButton flag is raised; audioGo logs and
 * then goes through selectedGo, so both share that check.
 */
#include "text/buttonGo.h"

#include "core/gameMANAGEMENT.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace quimby {

QUIMBY_COMPONENT(buttonGo, t) {
    QUIMBY_FIELDS(t, audio, gameManagement);
    QUIMBY_OPS(t, audioGo, selectedGo);
}

void buttonGo::awake() {
    audio = getComponent<platform::AudioSource>();
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>(true);
}

void buttonGo::audioGo() {
    platform::logLine("dale");
    selectedGo();
}

void buttonGo::selectedGo() {
    // The flag is spent by the call that finds it raised, so the next one is heard again.
    if (gameManagement && gameManagement->selectedButton) {
        gameManagement->selectedButton = false;
        return;
    }
    if (audio) audio->play();
}

}  // namespace quimby
