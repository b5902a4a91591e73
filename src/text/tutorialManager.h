#pragma once
// The tutorial prompts of the first levels. One component plays two roles, chosen by its kind:
// the prompt panel on the screen (`UI`), which slides in with the animated art of a move, or a
// detector in the level, which asks the panel for its prompt when the hero walks into it. Each
// prompt shows once per visit of the level, and none once the level's watermelon is won.
// The panel also shows the control of the move on the device in use: the key, the gamepad
// button (both from the action's bindings in input.json) or the on-screen button.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codec_fwd.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"

namespace platform {
class Animator;
class AudioSource;
class Image;
class Text;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

enum class ItemType : std::int32_t {
    UI = 0,
    dashDetector = 1,
    glideDetector = 2,
    interactDetector = 3,
    dashRobotizado = 4,
};

class tutorialManager : public platform::Component {
  public:
    // Which prompt a control display is for: the order of `acciones` and `spritesTactiles`.
    enum Aviso : std::int32_t { kDash = 0, kGlide = 1, kInteract = 2, kRobot = 3, kNinguno = -1 };
    // The device whose control is shown.
    enum Dispositivo : std::int32_t { kTactil = 0, kTeclado = 1, kMando = 2 };

    // --- Content ---------------------------------------------------------------------------
    std::int32_t numeroNivel = 0;  // the level's slot in the game manager's `watermelon`
    ItemType itemType = ItemType::UI;

    // --- Panel state -------------------------------------------------------------------------
    bool dash = false, glide = false, interact = false, robotiza = false;  // asked for
    bool dashee = false, glidee = false, interactue = false;  // shown (interactue: or the robot's)
    platform::Ref<tutorialManager> manager;                   // a detector's panel
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> audio;
    platform::Ref<gameMANAGEMENT> gManager;

    // --- The panel's control display (content) -------------------------------------------------
    // One entity per device, the one in use shown; the key's and the pad button's names are
    // written into their texts, the on-screen button's picture into its image.
    platform::Ref<platform::Entity> controlTeclado, controlMando, controlTactil;
    platform::Ref<platform::Text> textoTeclado, textoMando;
    platform::Ref<platform::Image> imagenTactil;
    // Per prompt (dash, glide, interact, robot): the input action and the on-screen button.
    std::vector<std::string> acciones{"Impulsito", "Vuela", "Interactuar", "dashRobotizado"};
    std::vector<platform::Sprite> spritesTactiles;
    // State: the prompt last asked to show, and the device whose control shows.
    std::int32_t avisoActual = kNinguno;
    std::int32_t dispositivo = kTeclado;

    // --- Operations called by the panel's animations -------------------------------------------
    void quitaDash();
    void quitaGlide();
    void quitaInteract();
    void playAudio();

    // The name of the first binding of `action` to a key (keyboard) or pad button (gamepad),
    // as the player reads it ("J", "Space", "X"); empty when it has none.
    std::string nombreControl(const std::string& action, Dispositivo device) const;

    void awake() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;

  private:
    bool isPanel() const { return itemType == ItemType::UI; }
    bool isDetector() const;
    bool levelLearnt() const;  // the level's watermelon is won
    void showNext();           // the panel's check, once a frame and on the hero's entry
    void findPanel(bool firstOfScene);
    void askPanel();
    void followDevice();
    void showControl();
    void setTrigger(const char* name);
};

}  // namespace quimby

template <>
struct platform::EnumNames<quimby::ItemType> {
    static constexpr std::pair<const char*, quimby::ItemType> entries[] = {
        {"UI", quimby::ItemType::UI},
        {"dashDetector", quimby::ItemType::dashDetector},
        {"glideDetector", quimby::ItemType::glideDetector},
        {"interactDetector", quimby::ItemType::interactDetector},
        {"dashRobotizado", quimby::ItemType::dashRobotizado}};
};
