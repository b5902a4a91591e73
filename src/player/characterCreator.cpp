/*
 * Makes sure the level has a hero and ties him to the level around him. A hero already tagged
 * "Player" is only linked to the interface; otherwise start takes the manager's template, picks a
 * position, creates the copy, renames it, links it and hands it to the camera. Missing pieces are
 * logged, and only a missing manager or template stops the spawn.
 */
#include "player/characterCreator.h"

#include "camera/sceneCameras.h"
#include "core/gameMANAGEMENT.h"
#include "platform/core/log.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/virtual_camera.h"
#include "player/PlayerMovement.h"
#include "player/levelInterfaceLink.h"

namespace quimby {

QUIMBY_COMPONENT(characterCreator, t) {
    QUIMBY_FIELDS(t, gameManagement, Player, spawnPosition, camera);
}

// This branch leaves before any camera work, so a placed hero's camera stays as the content set
// it.
void characterCreator::start() {
    // A level may place its hero itself; then there is nothing to spawn.
    if (platform::Entity* placed = world().findWithTag("Player")) {
        Player = placed;
        if (auto* hero = placed->getComponent<PlayerMovement>()) linkLevelInterface(world(), *hero);
        return;
    }
    // The shared instance comes first and the world search is the fallback. Both replace whatever
    // the field held before.
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    if (!gameManagement || !gameManagement->Character) {
        platform::logLine("characterCreator on '" + entity().name() +
                          "': no game manager with a Character template, no hero is spawned");
        return;
    }
    // The creator's own position is the default, so an empty marker still gives a usable place.
    platform::Vec2 at = entity().position();
    if (spawnPosition) {
        at = spawnPosition->position();
    } else {
        platform::logLine("characterCreator on '" + entity().name() +
                          "': spawnPosition is empty, the hero appears at the creator itself");
    }
    platform::Entity* hero = world().instantiate(gameManagement->Character, at);
    if (!hero) return;
    // Some enemies look the hero up by this name.
    hero->setName(hero->name() + "(Clone)");
    Player = hero;
    if (auto* movement = hero->getComponent<PlayerMovement>())
        linkLevelInterface(world(), *movement);
    // A level built from templates cannot name the rig's follow camera: take the scene's.
    if (!camera) camera = findFollowCamera(world());
    // An assigned camera wins over the search. With neither, the hero is still spawned and linked.
    if (camera) {
        camera->setFollow(hero);
    } else {
        platform::logLine("characterCreator on '" + entity().name() +
                          "': no follow camera in the scene, the view does not follow the hero");
    }
}

}  // namespace quimby
