/*
 * Turns the sprite toward the hero each frame and runs a small state machine on estaDentro,
 * puedesDarle and tiempito. Entering the trigger sends it down, leaving arms puedesDarle, and
 * update then counts up to kComeOutDelay, plays the emergence once and disarms it. start only
 * launches a sequence that gathers the references and looks for the hero one frame later.
 */
#include "enemies/topilloMove.h"

#include "core/gameMANAGEMENT.h"
#include "enemies/enemyTouch.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"

namespace quimby {

QUIMBY_COMPONENT(topilloMove, t) {
    QUIMBY_FIELDS(t, renderer, clip, flipTurns, player, anim, audio, gameManagement, tiempito,
                  estaDentro, puedesDarle);
    QUIMBY_OPS(t, LateStart, DoActionLeft, DoActionRight);
}

void topilloMove::start() {
    startSequence(startUp());
}

platform::Sequence topilloMove::startUp() {
    gameManagement = world().findFirst<gameMANAGEMENT>();
    if (!gameManagement) gameManagement = gameMANAGEMENT::Instancia;
    anim = getComponent<platform::Animator>();
    audio = getComponent<platform::AudioSource>();
    // The pause gives a hero spawned during this frame the chance to exist before LateStart
    // searches by name.
    co_await platform::nextFrame();
    LateStart();
}

void topilloMove::LateStart() {
    player = world().findByName("Player(Clone)");
    if (!player) platform::logLine("No se encontró un objeto llamado 'Player' en la escena.");
}

void topilloMove::DoActionLeft() {
    if (renderer) renderer->flipX = true;
}

void topilloMove::DoActionRight() {
    if (renderer) renderer->flipX = false;
}

void topilloMove::update() {
    if (player) {
        const bool heroLeft = player->position().x < entity().position().x;
        // The inequality works as an exclusive or. With the hero at x 2 and this entity at x 5,
        // heroLeft is true: flipTurns false gives flipX true, flipTurns true gives flipX false.
        // Equal positions count as the hero being on the right.
        if (heroLeft != flipTurns)
            DoActionLeft();
        else
            DoActionRight();
    } else {
        // Repeated every frame until an entity with this name turns up, and under another name
        // than LateStart uses.
        player = world().findByName("Player");
    }

    if (estaDentro) {
        // Held at 0 while the hero is inside, so the delay counts from his leaving. With frames of
        // 0.4 s it goes 0.4, 0.8, 1.2, and the fourth frame fires the exit.
        tiempito = 0;
    } else if (tiempito < kComeOutDelay) {
        tiempito += static_cast<float>(world().time().deltaTime());
    } else {
        tiempito = kComeOutDelay;
        if (puedesDarle) {
            if (anim) anim->setTrigger("sale");
            playClip(1);
            tiempito = 0;
            puedesDarle = false;
        }
    }
}

bool topilloMove::ignoresHero() const {
    return gameManagement && gameManagement->characterNumber == kIgnoredCharacter;
}

void topilloMove::onTriggerEnter(platform::Collider& other) {
    if (!enemyTouch::touchedBy(other, "Player") || ignoresHero() || estaDentro) return;
    if (anim) anim->setTrigger("entra");
    playClip(0);
    estaDentro = true;
}

void topilloMove::onTriggerExit(platform::Collider& other) {
    if (!enemyTouch::touchedBy(other, "Player") || ignoresHero()) return;
    estaDentro = false;
    puedesDarle = true;
}

void topilloMove::playClip(int index) {
    // A short list or an empty slot just stays silent. The index must not be negative, since only
    // the upper bound is tested.
    if (audio && index < static_cast<int>(clip.size()) && clip[index])
        audio->playOneShot(clip[index]);
}

}  // namespace quimby
