/*
 * The hero's first touch logs the level, plays the sound and schedules the scene change, which
 * reloads the current scene or loads the named one.
 */
#include "level/levelExit.h"

#include "platform/audio/audio_source.h"
#include "platform/core/entity.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace quimby {

void levelExit::onTriggerEnter(platform::Collider& other) {
    if (cogido || !other.entity().compareTag("Player")) return;
    // Set before anything is scheduled and not cleared here, so entering again during the pause
    // can't queue a second load.
    cogido = true;
    platform::logLine("Nivel completado: " + world().activeScene().name);
    if (auto* sound = entity().getComponent<platform::AudioSource>()) sound->play();
    invoke(
        espera,
        [this] {
            if (siguienteEscena.empty())
                world().reloadActiveScene();
            else
                world().loadScene(siguienteEscena);
        },
        true);
}

QUIMBY_COMPONENT(levelExit, t) {
    QUIMBY_FIELDS(t, siguienteEscena, espera);
}

}  // namespace quimby
