#pragma once
// The main menu (build index 1): its pages (title, world selection, the level lists, options and
// a few more), the return to the level list of the world just played, starting levels and the
// intro, the hero's skin, the language arrows, Back and the gamepad's comings and goings. The
// menu's buttons and sliders call its operations; no game code does.
//
// The Back input is named by a string field holding the action's name in the input bindings.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/frame_order.h"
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

class menuManager : public platform::Component {
  public:
    // After the animators it sets going at creation have their controller sets.
    static constexpr int kExecutionOrder = platform::frame_order::kMainMenu;
    static constexpr int kMenuScene = 1;  // the build index the menu restarts in
    static constexpr int kWorlds = 6;
    static constexpr int kLanguages = 6;       // the arrows step through 0..5
    static constexpr double kLevelWait = 0.5;  // real time before a level loads
    static constexpr const char* kIntroScene = "animacionIntro";

    // Page roles.
    static constexpr int kTitlePage = 0;
    static constexpr int kWorldPage = 1;
    static constexpr int kOptionsPage = 7;
    static constexpr int kWorldSidePage = 8;
    static constexpr int kTitleSidePage = 9;
    static constexpr int kObservePage = 10;
    static constexpr int kWorld6Page = 11;

    // --- Configuration (menu content) -----------------------------------------------------
    platform::Ref<platform::Animator> animatorSlider;   // states "world1".."world6"
    std::vector<platform::Ref<platform::Entity>> menu;  // the pages
    // 0 the title page's first button, n + 1 the button of level n.
    std::vector<platform::Ref<platform::Entity>> menuButton;
    // The buttons selected on the way back (see Back).
    std::vector<platform::Ref<platform::Entity>> botonesBackTo;
    std::string Cancel = "Cancel";
    platform::Ref<platform::Entity> outro;  // shown with all 25 watermelons
    platform::Ref<platform::AudioSource> sonidoMenu;
    platform::Ref<platform::AudioSource> sonidoRaro;
    platform::Ref<platform::Animator> animTrans;  // triggers "volver", "trans"
    platform::Ref<platform::Animator> camera3d;

    // --- State ------------------------------------------------------------------------------
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<platform::Component> options;  // the first optionsLogic, when the scene has one
    platform::Ref<platform::EventSystem> eS;
    std::int32_t dondeEstoy = 0;
    std::int32_t numSlider = 1;
    std::int32_t suenoLuego = 0;
    std::int32_t idiomaProvisional = 0;
    bool mandoConectado = false;

    // --- Operations (buttons, sliders, animation events) -----------------------------------
    void LoadAMenu(int numMenu);
    void whichWorld(const std::string& World);
    void slideTheMenu(bool derecha);
    void sliderASuSitio();
    void animBack();
    void animRight();
    void animLeft();
    void animAForest();
    void animAObservar();
    void animationTransition();
    void EmpezarNivel(const std::string& NombreNivel);
    void pasaAIntro();
    void changeCharacter(int numCharacter);
    void masIdioma();
    void menosIdioma();
    void queIdiomaVa();
    void noNewSkin();
    void GuardarPartida();
    void CargarPartida();
    // `objeto` names the entity to select: a button's call cannot carry an entity.
    void cambiarBotonPredefinido(const std::string& objeto);
    void CancelaUI();
    void SoundButton();
    void SoundButtonRaro();
    void SoundButtonFull();
    void Salir();

    // The same as cambiarBotonPredefinido, for the menu's own entity lists.
    void selectButton(platform::Entity* objeto);
    // The Back input's check of the frame.
    void Cancela();

    // Hooks.
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    enum class BackFrom { Input, Button };
    void back(BackFrom from);
    void toTitlePage();
    void toWorldPage();
    void showOnly(int page);
    void playSlider(int world);
    void cameraToWorld(int world, bool snap);
    void selectIfPad(const std::vector<platform::Ref<platform::Entity>>& list, int index);
    platform::Entity* entry(const std::vector<platform::Ref<platform::Entity>>& list,
                            int index) const;
    void reportCompleted(const char* setting, bool needsSignIn);
    bool everythingCollected() const;
    bool gamepad() const;
    void lockCursor(bool hide);
    platform::Sequence startLevel(std::string scene);
    // Until the options have their own component, Back from them puts back what they showed
    // when they opened (queIdiomaVa).
    void undoOptions();

    float musicKept_ = 1;
    float soundKept_ = 1;
    bool optionsKept_ = false;
};

}  // namespace quimby
