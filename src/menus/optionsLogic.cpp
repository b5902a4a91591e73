/*
 * Keeps two copies of the player's options: the applied ones in the game manager and the pending
 * ones in the panel's own fields. start fills both and sets the window, the volumes and the
 * widgets to match. Slider moves are heard at once but, like the arrows and the full screen
 * toggle, reach the manager through Aplicar, which also sets the window and saves. noAplicaste
 * goes the other way and copies the manager's values back over the pending ones, so the manager
 * has to hold the last applied state for the undo to work.
 */
#include "menus/optionsLogic.h"

#include <algorithm>
#include <optional>

#include "core/gameMANAGEMENT.h"
#include "core/saveManager.h"
#include "menus/menuManager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace quimby {

QUIMBY_COMPONENT(optionsLogic, t) {
    QUIMBY_FIELDS(t, sliderSonido, sliderMusica, imagenMute, imagenMuteMusica, toggle,
                  resolutionText, sliderValueSonido, sliderValueMusica, fullscreen, width, height,
                  newResolution, gameManagement, menumanager);
    QUIMBY_OPS(t, ChangeAudioSlider, ChangeMusicSlider, NextResolution, BackResolution, Fullscreen,
               Aplicar, noAplicaste);
}

// Compares widths alone, which is enough because no two entries of the list share one: 854 gives
// 2. A width outside the list, say 1600 from a save, returns current, so the chooser's place stays
// where it was.
std::int32_t optionsLogic::positionOf(std::int32_t w, std::int32_t current) {
    for (std::size_t i = 0; i < kResolutions.size(); ++i)
        if (kResolutions[i].width == w) return static_cast<std::int32_t>(i);
    return current;
}

std::string optionsLogic::resolutionName(std::int32_t w, std::int32_t h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// The manager must be found first: setMusicVolume reaches the music player through it, and without
// it the panel keeps its field defaults. The widgets are set without notifying, so that filling
// them in does not count as the player moving them.
void optionsLogic::start() {
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    menumanager = world().findFirst<menuManager>();
    gameMANAGEMENT* gm = gameManagement.get();
    if (!gm) return;
    // A saved record goes into the manager while recienAbierto is set. Otherwise, or when no
    // record is returned, the manager's present values stand.
    if (gm->recienAbierto) {
        if (std::optional<playerData> saved = saveManager::LoadPlayerData()) {
            gm->width = saved->width;
            gm->height = saved->height;
            gm->fullscreen = saved->fullscreen;
            gm->volumen = saved->volumen;
            gm->music = saved->music;
        }
    }
    width = gm->width;
    height = gm->height;
    fullscreen = gm->fullscreen;
    sliderValueSonido = gm->volumen;
    sliderValueMusica = gm->music;
    // A size of 0x0 is no use to a window, so it becomes the first entry, 1920x1080, in the
    // manager as well as in the pending fields, before setResolution uses it below.
    if (gm->width == 0 && gm->height == 0) {
        gm->width = width = kResolutions[0].width;
        gm->height = height = kResolutions[0].height;
        newResolution = 0;
    } else {
        newResolution = positionOf(width, newResolution);
    }
    showResolution();
    platform::application().setResolution(gm->width, gm->height, gm->fullscreen);
    if (sliderSonido) sliderSonido->setValueWithoutNotify(gm->volumen);
    setMasterVolume(sliderSonido ? sliderSonido->value : gm->volumen);
    if (sliderMusica) sliderMusica->setValueWithoutNotify(gm->music);
    setMusicVolume(gm->music);
    if (toggle) toggle->setIsOnWithoutNotify(gm->fullscreen);
    showMuted();
    showMusicMuted(gm->music);
}

// Takes the music slider's position each frame, so the pending value follows it even when
// ChangeMusicSlider has not been called.
void optionsLogic::update() {
    if (sliderMusica) sliderValueMusica = sliderMusica->value;
}

// sliderValueSonido is set first because showMuted decides from that field, while the volume heard
// comes from the slider itself when there is one.
void optionsLogic::ChangeAudioSlider(float valor) {
    sliderValueSonido = valor;
    setMasterVolume(sliderSonido ? sliderSonido->value : valor);
    showMuted();
}

void optionsLogic::ChangeMusicSlider(float valor) {
    sliderValueMusica = valor;
    const float volume = sliderMusica ? sliderMusica->value : valor;
    setMusicVolume(volume);
    showMusicMuted(volume);
}

void optionsLogic::NextResolution() {
    stepResolution(1);
}

void optionsLogic::BackResolution() {
    stepResolution(-1);
}

// Clamping makes the ends hold: at 3, a step forward gives 4 and comes back to 3 (640x360). The
// window itself waits for Aplicar. For a width outside the list the step counts from the index
// positionOf kept, so a step forward from 0 lands on 1280x720.
void optionsLogic::stepResolution(int by) {
    newResolution += by;
    const auto last = static_cast<std::int32_t>(kResolutions.size()) - 1;
    newResolution = std::clamp(newResolution, 0, last);
    width = kResolutions[static_cast<std::size_t>(newResolution)].width;
    height = kResolutions[static_cast<std::size_t>(newResolution)].height;
    showResolution();
}

// Without a toggle, the value start took from the manager stays pending.
void optionsLogic::Fullscreen() {
    if (toggle) fullscreen = toggle->isOn;
}

void optionsLogic::Aplicar() {
    gameMANAGEMENT* gm = gameManagement.get();
    if (!gm) return;
    gm->width = width;
    gm->height = height;
    gm->volumen = sliderValueSonido;
    gm->music = sliderMusica ? sliderMusica->value : sliderValueMusica;
    // The language in use is already in the manager; noting it here as the confirmed one leaves
    // noAplicaste nothing to undo.
    if (menumanager) menumanager->idiomaProvisional = gm->idioma;
    gm->fullscreen = fullscreen;
    platform::application().setResolution(gm->width, gm->height, fullscreen);
    // Comes last, once the manager holds all the new values.
    gm->GuardarDatos();
}

// The volumes are set again as well as shown, since moving the sliders had already changed them.
// The window needs no such call, because the pending size and full screen have not reached it.
// sliderValueSonido must be restored before showMuted, and width before positionOf, which both
// depend on them.
void optionsLogic::noAplicaste() {
    gameMANAGEMENT* gm = gameManagement.get();
    if (!gm) return;
    sliderValueSonido = gm->volumen;
    if (sliderSonido) sliderSonido->setValueWithoutNotify(gm->volumen);
    setMasterVolume(gm->volumen);
    sliderValueMusica = gm->music;
    if (sliderMusica) sliderMusica->setValueWithoutNotify(gm->music);
    setMusicVolume(gm->music);
    showMuted();
    showMusicMuted(gm->music);
    if (menumanager && gm->idioma != menumanager->idiomaProvisional)
        gm->idioma = menumanager->idiomaProvisional;
    width = gm->width;
    height = gm->height;
    showResolution();
    newResolution = positionOf(width, newResolution);
    if (toggle) toggle->setIsOnWithoutNotify(gm->fullscreen);
    fullscreen = gm->fullscreen;
}

void optionsLogic::showResolution() {
    if (resolutionText) resolutionText->text = resolutionName(width, height);
}

// The clamp applies to what the sound system gets; the value kept in the options stays as given.
void optionsLogic::setMasterVolume(float volume) {
    if (auto* sound = world().system<platform::AudioSystem>())
        sound->setMasterVolume(std::clamp(volume, 0.0f, 1.0f));
}

void optionsLogic::setMusicVolume(float volume) {
    if (!gameManagement) return;
    if (platform::AudioSource* player = gameManagement->audioGame.get())
        player->volume = std::clamp(volume, 0.0f, 1.0f);
}

// Reads the pending field instead of taking a volume, so callers update sliderValueSonido first.
// The comparison is exact: 0.01 leaves the mute image hidden.
void optionsLogic::showMuted() {
    if (imagenMute) imagenMute->setEnabled(sliderValueSonido == 0);
}

void optionsLogic::showMusicMuted(float volume) {
    if (imagenMuteMusica) imagenMuteMusica->setEnabled(volume == 0);
}

}  // namespace quimby
