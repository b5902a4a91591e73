#pragma once
// The level's in-game menu and the level flow: the pause menu (open and close by the Start
// and Return inputs or the on-screen pause button, its pages, restart, back to the main menu)
// and the hand-over from play to the result screen. While the menu or the result screen shows
// the game clock stands still, so every wait here is on the real clock.
//
// The two input actions are named by string fields that hold the action's name in the input
// bindings; each defaults to its own field name.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace platform {
class Animator;
class AudioSource;
class Entity;
class EventSystem;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;
class PlayerMovement;
class Watermelon;
class totemLogic;
class resultMenu;

class gameMenuManagement : public platform::Component {
  public:
    // Pausing is possible only while the re-arm timer stands here.
    static constexpr float kArmed = 1.0f;
    static constexpr float kRearmAfter = 0.5f;   // seconds of play after a resume
    static constexpr float kRearmStart = -0.3f;  // at creation: 0.8 s into the level
    static constexpr float kLeaving = -3.0f;     // a restart or a return: no pause any more
    static constexpr float kPausedMusic = 0.1f;  // the music under the pause menu
    static constexpr double kCloseDelay = 0.5;   // the pages go once the menu has slid out
    static constexpr double kRestartWait = 1.5;  // real time before a restart reloads
    static constexpr double kMenuWait = 1.0;     // real time before the main menu loads
    static constexpr double kTallyWait = 1.5;    // real time before the result tally starts
    static constexpr double kButtonWait = 2.0;   // real time before the result button is selected
    static constexpr int kMainMenuScene = 1;
    static constexpr int kTotemLevelScene = 11;  // the build index counted as world page 2
    // Where the on-screen pause button sits, below the level's times when they show.
    static constexpr platform::Vec2 kPausaConTiempos{368, 128};
    static constexpr platform::Vec2 kPausaSinTiempos{368, 176};

    // --- Configuration (level content) -------------------------------------------------
    std::vector<platform::Ref<platform::Entity>> gameMenu;  // the pages; 0 is the pause page
    platform::Ref<platform::Entity> pausa;                  // the on-screen pause button
    platform::Ref<platform::Animator> animTrans;            // the level's transition
    platform::Ref<platform::Animator> animTransExtra;       // optional: the one back to the menu
    std::string StartInput = "StartInput";
    std::string ReturnInput = "ReturnInput";
    platform::Ref<platform::Entity> resume;         // takes the gamepad selection on opening
    platform::Ref<platform::Entity> firstSelected;  // the navigation's first-selected widget
    platform::Ref<platform::Entity> tiempos;        // the level's times, for a finished level
    std::vector<platform::ClipPtr> clip;            // 0 click, 1 menu opens, 2 menu closes
    platform::Ref<platform::AudioSource> sonidoMenu;
    platform::Ref<platform::Animator> animMenu;  // triggers "in" and "out"
    platform::Ref<platform::EventSystem> eventSystem;
    platform::Ref<platform::Entity> resultados;  // the result screen, hidden during play
    platform::Ref<platform::Animator> animResultados;
    platform::Ref<platform::Animator> resultadosMelones;  // optional
    platform::Ref<platform::Entity> botonPredefinidoResultado;

    // --- State ---------------------------------------------------------------------------
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<Watermelon> watermelon;  // may be absent
    platform::Ref<totemLogic> totemLog;    // may be absent
    platform::Ref<platform::Entity> player;
    platform::Ref<resultMenu> menuResultado;
    platform::Ref<PlayerMovement> pMovement;
    bool pausado = false;       // the pause menu is open
    bool vuelveAStart = false;  // Start let go since the menu opened: the next press closes
    float recargaMenu = 0;      // the re-arm timer
    float audioOriginal = 1;    // the music volume at creation
    bool results = false;       // the result screen has opened
    bool bloqueoBOSS = false;   // a boss sequence locks the pause
    bool mando = false;         // a gamepad was in use at the last frame
    platform::Ref<platform::Animator> animMuerte;

    // --- Operations (buttons and animation events) --------------------------------------
    void pausarJuego();
    void VolverJuego();
    void restartTheLevel();
    void reinicioRetraso();
    void VolverMenu(int menuNumber);
    void cargarMenu();
    void LoadAMenuInGame(int numMenu);
    // `objeto` names the entity to select: a button's call cannot carry an entity.
    void cambiarBotonPredefinido(const std::string& objeto);
    void SoundGameButton();
    void vuelveStart();
    void cierraMenu();
    void animacionCierra();
    void despiertaResultados();
    void recargarNivel();

    // The world page of the main menu for the level being left; `unchanged` when none fits.
    static int paginaMundo(int numNivel, int unchanged);

    // Hooks.
    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    void rearm();
    void followGamepad();
    void inputPause();
    void inputResume();
    // The parts the input, touch and button pauses and resumes share.
    void openMenu(bool selectResume);
    void closeMenu();
    void showPages(int page);
    void setPlayerActions(bool enabled);
    void restoreMusic();
    void setMusic(float volume);
    void playClip(std::size_t index);
    void scheduleClose();
    void clearSelection();
    void select(platform::Entity* entity);
    bool gamepadConnected() const;
    bool playerAlive() const;
    void placePausa(platform::Vec2 at);
    void dondeAndoFromLevel();

    platform::Sequence llamaReinicio();
    platform::Sequence EsperarEnTiempoReal(double seconds);
    platform::Sequence llamaResultado();
    platform::Sequence ponBoton();

    std::uint64_t closeCall_ = 0;  // the pending cierraMenu, cancelled when the menu reopens
    bool closePending_ = false;
};

}  // namespace quimby
