/*
 * Links a slider to one of two volumes kept in the game manager. onEnable copies the stored value
 * to the slider, and setVolume passes a new value to apply, which stores it and updates the audio.
 */
#include "menus/VolumeSetting.h"

#include <algorithm>

#include "core/gameMANAGEMENT.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/slider.h"

namespace quimby {

QUIMBY_COMPONENT(VolumeSetting, t) {
    QUIMBY_FIELDS(t, musica);
    QUIMBY_OPS(t, setVolume);
}

void VolumeSetting::onEnable() {
    gameMANAGEMENT* gm = gameMANAGEMENT::Instancia.get();
    auto* slider = getComponent<platform::Slider>();
    // Set without notifying, so that showing the stored value does not count as a change by the
    // player.
    if (gm && slider) slider->setValueWithoutNotify(musica ? gm->music : gm->volumen);
}

void VolumeSetting::setVolume(float volume) {
    if (gameMANAGEMENT* gm = gameMANAGEMENT::Instancia.get()) apply(*gm, musica, volume);
}

void VolumeSetting::apply(gameMANAGEMENT& gm, bool music, float volume) {
    // Clamped before storing, so 1.3 is kept as 1.
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (music) {
        gm.music = volume;
        // Without a music player the value is still stored.
        if (platform::AudioSource* player = gm.audioGame.get()) player->volume = volume;
        return;
    }
    gm.volumen = volume;
    if (auto* sound = gm.world().system<platform::AudioSystem>()) sound->setMasterVolume(volume);
}

}  // namespace quimby
