#pragma once
// The goal of an ordinary level. Touching it finishes the level: the result screen opens, what
// was won (the goal, and the medal if the hero carries it) goes into the game manager's
// progress arrays, the chronometer is told, and it later calls back `cronoTimer` with the
// graded time.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class BoxCollider;
class SpriteRenderer;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;
class gameMenuManagement;
class Medal;
class PlayerMovement;
class timerClock;

class Watermelon : public platform::Component {
  public:
    // Content.
    std::int32_t numNivel = 0;              // the level number, the slot this goal writes
    std::int32_t waterMenuLoader = 0;       // the main-menu page to open on return
    std::int32_t numTotem = 0;              // the totem of this level's world (the result's star)
    platform::Ref<platform::Entity> Padre;  // the goal's root, gone 1 s after the touch
    platform::Ref<platform::Entity> particulas;     // gone at the touch
    platform::Ref<platform::Animator> transition1;  // the level's screen transition
    platform::Ref<platform::Entity> luz;            // the goal's light

    // State.
    bool cogido = false;
    platform::Ref<platform::AudioSource> sonido;
    platform::Ref<platform::BoxCollider> coll;
    platform::Ref<platform::SpriteRenderer> spriteMelon;
    platform::Ref<Medal> medal;
    platform::Ref<timerClock> timerclock;
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<gameMenuManagement> gameMenu;
    platform::Ref<PlayerMovement> player;

    // The chronometer's graded run: raises the level's tier and lowers its best time.
    void cronoTimer();
    // Writes the touch into the progress arrays.
    void exportarDatos();
    // The goal's own way back to the main menu (content).
    void CargarSiguienteEscena();

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;

  private:
    bool carriesMedal() const;
    std::string owner() const;
};

}  // namespace quimby
