/*
 * Passes presses of an on-screen button on to the hero as held flags. The callback registered in
 * start, and the pressed and released operations, all end in setHeld, which writes the one
 * PlayerMovement flag chosen by botonAccionar. The flag keeps its value until the opposite call
 * comes.
 */
#include "player/botonesPocket.h"

#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/pointer_button.h"
#include "player/PlayerMovement.h"

namespace platform {
// The specialization has to stand before the field registration below that uses the enum. A new
// accion value needs an entry here and a case in setHeld.
template <>
struct EnumNames<quimby::accion> {
    static constexpr std::pair<const char*, quimby::accion> entries[] = {
        {"Vuelo", quimby::accion::Vuelo},
        {"Dash", quimby::accion::Dash},
        {"Robotizado", quimby::accion::Robotizado}};
};
}  // namespace platform

namespace quimby {

QUIMBY_COMPONENT(botonesPocket, t) {
    QUIMBY_FIELDS(t, botonAccionar, player);
    QUIMBY_OPS(t, pressed, released, setHeld);
}

void botonesPocket::start() {
    if (auto* button = getComponent<platform::PointerButton>())
        button->addListener(*this, [this](bool down) { setHeld(down); });
}

void botonesPocket::pressed() {
    setHeld(true);
}

void botonesPocket::released() {
    setHeld(false);
}

void botonesPocket::setHeld(bool down) {
    // Without a hero no flag is written, and warned_ limits the log to one line per button.
    if (!player) {
        if (down && !warned_)
            platform::logLine("botonesPocket on '" + entity().name() +
                              "': player is empty, the button moves nothing");
        warned_ = true;
        return;
    }
    switch (botonAccionar) {
        case accion::Vuelo:
            player->botonVueloUI = down;
            break;
        case accion::Dash:
            player->botonDashUI = down;
            break;
        case accion::Robotizado:
            player->botonRobotizadoUI = down;
            break;
    }
    // Any other value is no button at all.
}

}  // namespace quimby
