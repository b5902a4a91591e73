#pragma once
// The credits roll, after the intro or after the outro. Holding Cancel skips it; otherwise it
// leaves by itself when its time is up. Leaving closes the screen, tells the main menu where
// to open and, a second later, loads the next scene.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

class creditsManager : public platform::Component {
  public:
    static constexpr float kOutroLength = 86;   // seconds of the roll after the outro
    static constexpr float kIntroLength = 113;  // seconds of every other roll
    static constexpr double kLeaveDelay = 1;    // the transition closes meanwhile
    static constexpr int kMenuScene = 1;
    static constexpr int kAfterOutroScene = 3;
    // Where the menu opens after the intro's credits: world 1's level list, its first level.
    static constexpr int kIntroMenuLoader = 1;
    static constexpr int kIntroBotonVuelvo = 1;
    static constexpr int kIntroDondeAndo = 2;

    // Content.
    platform::Ref<platform::Animator> transition1;  // the full-screen transition
    std::string Cancel = "Cancel";                  // the skip action
    bool intro = false;                             // these credits follow the intro
    bool outro = false;                             // these credits follow the outro

    // State.
    platform::Ref<gameMANAGEMENT> gameManagement;
    float tiempo = 0;  // seconds since start, game time

    void start() override;
    void update() override;
    void onDestroy() override;

    void volverAlMenu();
    void CargarSiguienteEscena();
};

}  // namespace quimby
