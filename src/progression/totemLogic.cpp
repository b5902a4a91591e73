/*
 * Handles the hero's touch of a level's totem: records it as held, prepares where the menu will
 * open and removes the totem. onTriggerEnter drives the pickup, writing to the game manager that
 * findManagers looks up and recording the totem through exportarDatos. CargarSiguienteEscena is
 * not part of that path; it is exposed as an operation and loads the main menu.
 */
#include "progression/totemLogic.h"

#include "core/gameMANAGEMENT.h"
#include "menus/gameMenuManagement.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "player/PlayerMovement.h"
#include "progression/progressSlots.h"

namespace quimby {

namespace {
constexpr double kLinger = 1.0;  // the totem outlives the touch by this, game time
constexpr int kMainMenuScene = 1;
}  // namespace

QUIMBY_COMPONENT(totemLogic, t) {
    QUIMBY_FIELDS(t, numTotem, numNivel, totemMenuLoader, luz, spriteTotem, particulas,
                  gameManagement, gameMenu, sonido, cogido, player);
    QUIMBY_OPS(t, exportarDatos, CargarSiguienteEscena);
}

std::string totemLogic::owner() const {
    return "totemLogic on '" + entity().name() + "'";
}

// A restart leaves the time scale at 0; the totem level brings it back.
void totemLogic::awake() {
    world().time().timeScale = 1;
}

void totemLogic::start() {
    world().time().timeScale = 1;
    sonido = getComponent<platform::AudioSource>();
    findManagers();
    // Set as soon as the level starts, before any touch: numNivel 4 gives 5.
    if (gameManagement) gameManagement->botonVuelvo = numNivel + 1;
}

void totemLogic::findManagers() {
    if (!gameManagement) gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    if (!gameMenu) gameMenu = world().findFirst<gameMenuManagement>();
}

void totemLogic::onTriggerEnter(platform::Collider& other) {
    // The totem lingers after the touch, so cogido keeps a second contact from repeating the whole
    // pickup.
    if (cogido || !other.entity().compareTag("Player")) return;
    findManagers();
    // Leaves before cogido is set, so a later touch tries again and can succeed once a manager
    // exists.
    if (!gameManagement) {
        platform::logLine(owner() + ": no game manager, the totem records nothing");
        return;
    }
    gameMANAGEMENT& gm = *gameManagement;
    if (gameMenu) gameMenu->despiertaResultados();
    // A totem number that maps to no page leaves dondeAndo as it was.
    if (auto page = progress::worldPageOfTotem(numTotem)) gm.dondeAndo = *page;
    gm.muertes = 0;
    gm.menuLoader = totemMenuLoader;
    if (luz) luz->setActive(false);
    player = world().findFirst<PlayerMovement>();
    if (player && player->pocketCanvas) player->pocketCanvas->setActive(false);
    exportarDatos();

    cogido = true;
    if (sonido) sonido->play();
    // Only hidden for now: the audio source sits on this entity, which has to outlive the touch
    // for the sound to be heard.
    if (spriteTotem) spriteTotem->setEnabled(false);
    world().destroy(&entity(), kLinger);
    if (particulas) world().destroy(particulas.get());
    // Unlike the watermelon, the totem asks for no skin check.
    gm.animVolver = true;
    // Makes buttonGo swallow the next click sound, the one for a button the menu selects by
    // itself.
    gm.selectedButton = true;
}

void totemLogic::exportarDatos() {
    if (!gameManagement) return;
    progress::markHeld(gameManagement->totems, numTotem, "totems", owner());
    gameManagement->actualizarStats();
}

void totemLogic::CargarSiguienteEscena() {
    world().loadScene(kMainMenuScene);
}

}  // namespace quimby
