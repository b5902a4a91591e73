#pragma once
// The totem that ends a totem level. Touching it finishes the level as a watermelon does and
// records the totem; the hero also looks for one at start.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
class SpriteRenderer;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;
class gameMenuManagement;
class PlayerMovement;

class totemLogic : public platform::Component {
  public:
    // Content.
    std::int32_t numTotem = 0;         // the slot of `totems` it writes
    std::int32_t numNivel = 0;         // the ordinary level whose star needs this totem
    std::int32_t totemMenuLoader = 0;  // the main-menu page to open on return
    platform::Ref<platform::Entity> luz;
    platform::Ref<platform::SpriteRenderer> spriteTotem;
    platform::Ref<platform::Entity> particulas;

    // State.
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<gameMenuManagement> gameMenu;
    platform::Ref<platform::AudioSource> sonido;
    bool cogido = false;
    platform::Ref<PlayerMovement> player;

    // Writes the totem into the progress arrays.
    void exportarDatos();
    // The totem's own way back to the main menu (content).
    void CargarSiguienteEscena();

    void awake() override;
    void start() override;
    void onTriggerEnter(platform::Collider& other) override;

  private:
    void findManagers();
    std::string owner() const;
};

}  // namespace quimby
