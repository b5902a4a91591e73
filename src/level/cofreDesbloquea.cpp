/*
 * Looks up the manager, the result screen and its own parts at start and again two seconds later,
 * showing the chest open if its find is already held. A matching touch or shot then opens it,
 * which marks the find in the manager, hands the skin to the result screen and saves. The
 * manager's cosasRaras list is the only record of an opened chest; no flag is kept here.
 */
#include "level/cofreDesbloquea.h"

#include <string>

#include "core/gameMANAGEMENT.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/services/games_service.h"
#include "platform/services/games_service_system.h"
#include "progression/resultMenu.h"

namespace quimby {

QUIMBY_COMPONENT(cofreDesbloquea, t) {
    QUIMBY_FIELDS(t, queDesbloqueo, disparable, gameManagement, anim, audio, resultado);
    QUIMBY_OPS(t, lateStart);
}

void cofreDesbloquea::start() {
    findAndShow();
    invoke(kLateStart, [this] { lateStart(); });
}

void cofreDesbloquea::lateStart() {
    findAndShow();
}

// Safe to repeat, since it only refreshes the references and sets the trigger again for a held
// find.
void cofreDesbloquea::findAndShow() {
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    resultado = world().findFirst<resultMenu>(true);
    anim = getComponent<platform::Animator>();
    audio = getComponent<platform::AudioSource>();
    if (held() && anim) anim->setTrigger(kVe);
}

// An index outside the list also answers false, so a false result does not prove the index usable;
// open checks the range itself.
bool cofreDesbloquea::held() const {
    if (!gameManagement || queDesbloqueo < 0) return false;
    const auto index = static_cast<std::size_t>(queDesbloqueo);
    return index < gameManagement->cosasRaras.size() && gameManagement->cosasRaras[index];
}

void cofreDesbloquea::onTriggerEnter(platform::Collider& other) {
    const bool byTouch = other.entity().compareTag("Player") && !disparable;
    const bool byShot = other.entity().compareTag("disparo") && disparable;
    if (gameManagement && !held() && (byTouch || byShot)) open();
    // Every body that enters reports the chest's achievement, opened or not.
    reportAchievement();
}

void cofreDesbloquea::open() {
    const auto index = static_cast<std::size_t>(queDesbloqueo);
    if (queDesbloqueo < 0 || index >= gameManagement->cosasRaras.size()) return;
    if (audio) audio->play();
    if (anim) anim->setTrigger(kVe);
    if (resultado) {
        // The result screen's number starts at 1 while the index starts at 0: index 2 becomes skin
        // 3.
        resultado->numSkinSecreta = queDesbloqueo + 1;
        resultado->daleSkinRara = true;
    }
    // Marked before the save so that the saved data includes the find. It also makes held() true,
    // which keeps a later touch from opening the chest again.
    gameManagement->cosasRaras[index] = true;
    gameManagement->actualizarStats();
    gameManagement->GuardarDatos();
}

void cofreDesbloquea::reportAchievement() {
    // Only indexes 1 and 2 have an achievement; with index 0 the method returns before it reaches
    // sumaPlatino.
    const char* achievement = queDesbloqueo == 1   ? "achChestOne"
                              : queDesbloqueo == 2 ? "achChestTwo"
                                                   : nullptr;
    if (!achievement || !gameManagement || !gameManagement->estoyConectado) return;
    if (platform::GamesService* service = platform::gamesService(world())) {
        const std::string& id = service->achievementId(achievement);
        if (!id.empty()) service->reportProgress(id, 100.0);
    }
    gameManagement->sumaPlatino();
}

}  // namespace quimby
