/*
 * Counts the credits' running time and leaves when it runs out or Cancel is held. start enables
 * the skip action and onDestroy disables it again. Both ways out go through volverAlMenu, which
 * starts the transition, writes the menu's opening position to the game manager and schedules
 * CargarSiguienteEscena.
 */
#include "text/creditsManager.h"

#include "core/gameMANAGEMENT.h"
#include "platform/animation/animator.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "text/introAnimation.h"

namespace quimby {

QUIMBY_COMPONENT(creditsManager, t) {
    QUIMBY_FIELDS(t, transition1, Cancel, intro, outro);
    QUIMBY_FIELDS(t, gameManagement, tiempo);
    QUIMBY_OPS(t, volverAlMenu, CargarSiguienteEscena);
}

void creditsManager::start() {
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    platform::InputSystem::of(world()).action(Cancel).enable();
    tiempo = 0;
}

void creditsManager::update() {
    tiempo += static_cast<float>(world().time().deltaTime());
    if (platform::InputSystem::of(world()).action(Cancel).isPressed()) volverAlMenu();
    // For a roll without outro, tiempo passes 113 seconds here and the scene load follows about a
    // second later, near 114.
    if (tiempo > (outro ? kOutroLength : kIntroLength)) volverAlMenu();
}

// Asked again on every frame the skip is held or the time is past; the first scheduled load
// ends the scene, and the later ones with it.
void creditsManager::volverAlMenu() {
    if (transition1) transition1->setTrigger(introAnimation::transition::kStart);
    invoke(kLeaveDelay, [this] { CargarSiguienteEscena(); });
    if (gameMANAGEMENT* gm = gameManagement.get()) {
        gm->animVolver = true;
        gm->selectedButton = true;
        // Without intro all three go to 0, whatever an earlier screen left in them.
        gm->menuLoader = intro ? kIntroMenuLoader : 0;
        gm->botonVuelvo = intro ? kIntroBotonVuelvo : 0;
        gm->dondeAndo = intro ? kIntroDondeAndo : 0;
    }
}

void creditsManager::CargarSiguienteEscena() {
    world().loadScene(outro ? kAfterOutroScene : kMenuScene);
}

void creditsManager::onDestroy() {
    // Uses find rather than of, and does nothing if the input system or the action is not there.
    if (platform::InputSystem* input = platform::InputSystem::find(world()))
        if (platform::InputAction* action = input->findAction(Cancel)) action->disable();
}

}  // namespace quimby
