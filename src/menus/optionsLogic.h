#pragma once
// The options panel of the main menu: sound and music volume (heard at once while the sliders
// move), the screen resolution chooser with its two arrows, full screen, and Apply. Apply
// stores everything in the game manager and writes the save file; leaving the panel without
// applying (noAplicaste, from the menu's Back) undoes volume, language, resolution and full
// screen. The language arrows are the main menu's own operations.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;
class menuManager;

class optionsLogic : public platform::Component {
  public:
    struct Resolution {
        std::int32_t width;
        std::int32_t height;
    };
    // The chooser's list; the arrows stop at its ends.
    static constexpr std::array<Resolution, 4> kResolutions{
        {{1920, 1080}, {1280, 720}, {854, 480}, {640, 360}}};

    // --- Configuration (menu content) -----------------------------------------------------
    platform::Ref<platform::Slider> sliderSonido;
    platform::Ref<platform::Slider> sliderMusica;
    platform::Ref<platform::Image> imagenMute;        // shown while the sound volume is 0
    platform::Ref<platform::Image> imagenMuteMusica;  // shown while the music volume is 0
    platform::Ref<platform::Toggle> toggle;           // full screen
    platform::Ref<platform::Text> resolutionText;

    // --- State ------------------------------------------------------------------------------
    float sliderValueSonido = 1;
    float sliderValueMusica = 1;
    bool fullscreen = false;  // pending
    std::int32_t width = 0;   // pending
    std::int32_t height = 0;  // pending
    std::int32_t newResolution = 0;
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<menuManager> menumanager;

    // --- Operations (the panel's widgets; noAplicaste from the menu's Back) -----------------
    void ChangeAudioSlider(float valor);
    void ChangeMusicSlider(float valor);
    void NextResolution();
    void BackResolution();
    void Fullscreen();
    void Aplicar();
    void noAplicaste();

    // The list position of a width, or `current` for a width the list does not hold.
    static std::int32_t positionOf(std::int32_t width, std::int32_t current);
    // "1280x720".
    static std::string resolutionName(std::int32_t width, std::int32_t height);

    void start() override;
    void update() override;

  private:
    void stepResolution(int by);
    void showResolution();
    void setMasterVolume(float volume);
    void setMusicVolume(float volume);
    void showMuted();
    void showMusicMuted(float volume);
};

}  // namespace quimby
