#pragma once
// The testers' and designers' way into the gallery levels: on the title page, holding one key
// (G) and pressing another (T) opens a small panel of buttons, one for each scene of the build
// table whose name starts with "gallery_", in table order, so a new gallery shows without
// touching the menu. A button starts its scene through the menu (menuManager.EmpezarNivel);
// Back closes the panel. The panel lives inside the title page, so the menu's own Back, which
// does nothing there, never leaves an empty screen; while it shows, the title page's other
// entities are hidden.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Entity;
}

namespace quimby {

class menuManager;

class galleryUnlock : public platform::Component {
  public:
    // --- Configuration (menu content) -----------------------------------------------------
    platform::Ref<menuManager> manager;
    platform::Ref<platform::Entity> panel;                 // inactive until opened
    std::vector<platform::Ref<platform::Entity>> botones;  // the slots, each with a Label
    std::string teclaMantener = "G";                       // SDL key names
    std::string teclaPulsar = "T";
    std::string prefijo = "gallery_";
    std::string Cancel = "Cancel";  // the input action that closes the panel

    // --- State ------------------------------------------------------------------------------
    std::vector<std::string> galerias;  // the scenes listed, one per shown slot
    bool abierto = false;

    // --- Operations -------------------------------------------------------------------------
    void Abrir();
    void Cerrar();
    void EmpezarGaleria(int numGaleria);

    void start() override;
    void update() override;

  private:
    std::vector<platform::Ref<platform::Entity>> hidden_;
    bool pressedBefore_ = false;
};

}  // namespace quimby
