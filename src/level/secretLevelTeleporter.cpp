/*
 * Turns the hero's first contact into a delayed scene change. start has to run before that
 * contact, as it hides the overlay and finds the manager that the reports go through.
 * onTriggerEnter then starts the transition and leaves the load itself to CargarNivelSecreto.
 */
#include "level/secretLevelTeleporter.h"

#include "core/gameMANAGEMENT.h"
#include "level/setPieceHelpers.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace quimby {

QUIMBY_COMPONENT(secretLevelTeleporter, t) {
    QUIMBY_FIELDS(t, secretLevelName, transitionItem, transition1, audio, triggered,
                  gameManagement);
    QUIMBY_OPS(t, CargarNivelSecreto);
}

void secretLevelTeleporter::start() {
    audio = getComponent<platform::AudioSource>();
    if (transitionItem) transitionItem->setActive(false);
    gameManagement = setpieces::findGameManager(world());
}

void secretLevelTeleporter::onTriggerEnter(platform::Collider& other) {
    if (triggered || !setpieces::isHero(other)) return;
    if (transitionItem) transitionItem->setActive(true);
    if (transition1) transition1->setTrigger(kStartTrigger);
    if (audio) audio->play();

    setpieces::reportAchievement(world(), gameManagement.get(), "achSecretLevel");
    // This report comes on top of the first, so character 17 gets both. The null check guards the
    // field read; reportAchievement does its own.
    if (gameManagement && gameManagement->characterNumber == kSecretSkin)
        setpieces::reportAchievement(world(), gameManagement.get(), "achSecretLevelSkin");

    invoke(kLoadDelay, [this] { CargarNivelSecreto(); });
    // Later contacts stop at this flag, so the load is scheduled once.
    triggered = true;
}

void secretLevelTeleporter::CargarNivelSecreto() {
    world().loadScene(secretLevelName);
}

}  // namespace quimby
