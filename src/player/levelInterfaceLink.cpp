/*
 * Fills the hero's empty interface links by entity name, then gives him to the on-screen buttons
 * that have no hero. A repeated call changes only what is still empty.
 */
#include "player/levelInterfaceLink.h"

#include "platform/animation/animator.h"
#include "platform/core/world.h"
#include "platform/ui/on_screen_stick.h"
#include "player/PlayerMovement.h"
#include "player/botonesPocket.h"

namespace quimby {

namespace {
// Gives null both for a missing entity and for one without an Animator; the link then simply stays
// empty.
platform::Animator* animatorNamed(platform::World& world, const char* name) {
    platform::Entity* e = world.findByName(name, true);
    return e ? e->getComponent<platform::Animator>() : nullptr;
}

void fill(platform::Ref<platform::Animator>& link, platform::World& world, const char* name) {
    if (!link) link = animatorNamed(world, name);
}
}  // namespace

void linkLevelInterface(platform::World& world, PlayerMovement& hero) {
    // The canvas comes first because the stick is searched for among its children. With no canvas
    // the joystick link stays as it was.
    if (!hero.pocketCanvas) hero.pocketCanvas = world.findByName("pocketCanvas", true);
    if (!hero.joystick && hero.pocketCanvas)
        hero.joystick = hero.pocketCanvas->getComponentInChildren<platform::OnScreenStick>(true);
    fill(hero.botonY, world, "BotonY");
    fill(hero.botonX, world, "BotonX");
    fill(hero.animFallTime, world, "FlightTime");
    fill(hero.animDasheoUI, world, "DashReady");
    // Until this link is made, botonesPocket::setHeld has no controller to write to.
    for (botonesPocket* button : world.findAll<botonesPocket>(true))
        if (!button->player) button->player = &hero;
}

}  // namespace quimby
