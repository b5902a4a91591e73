/*
 * Puts its track into the manager's shared music source at start and plays it, then stops that
 * source when the hero enters the area. Without a manager or its source, both steps do nothing.
 */
#include "level/indus5Logic.h"

#include "core/gameMANAGEMENT.h"
#include "level/setPieceHelpers.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace quimby {

QUIMBY_COMPONENT(indus5Logic, t) {
    QUIMBY_FIELDS(t, gameManagement);
}

void indus5Logic::start() {
    gameManagement = setpieces::findGameManager(world());
    if (!gameManagement || !gameManagement->audioGame) return;
    const auto& clips = gameManagement->audioChoose;
    // With a list of 21 clips or fewer the source keeps its clip, and that one plays.
    if (static_cast<std::size_t>(kMusicClip) < clips.size())
        gameManagement->audioGame->clip = clips[kMusicClip];
    gameManagement->audioGame->play();
}

void indus5Logic::onTriggerEnter(platform::Collider& other) {
    if (!setpieces::isHero(other)) return;
    if (gameManagement && gameManagement->audioGame) gameManagement->audioGame->stop();
}

}  // namespace quimby
