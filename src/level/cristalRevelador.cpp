/*
 * The trigger area tracks whether the hero is in range and shows or hides the prompt, while update
 * waits for the use button and calls reveal. A reveal plays the blocks' showing animation and
 * loads cooldown, which update counts down before it returns the blocks to idle. That one number
 * is the whole state: exactly 0 means ready, above 0 means a reveal is running, during which the
 * crystal can't be used again.
 */
#include "level/cristalRevelador.h"

#include "core/gameMANAGEMENT.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/input/input_action.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "player/PlayerMovement.h"

namespace quimby {

namespace {
// Positions in the clip list; playClip skips one that is absent or empty, so a short list only
// loses sounds.
enum Clip : std::size_t { kActivacion = 0, kCarga = 1, kPromptIn = 2, kPromptOut = 3 };
}

QUIMBY_COMPONENT(cristalRevelador, t) {
    QUIMBY_FIELDS(t, anim, animExclamacion, audio, clip, interactuar, bloquesInvisibles,
                  particulasActivacion, tiempoCooldown, cooldown, enRango, gameManagement, player);
    QUIMBY_OPS(t, suenaCarga);
}

void cristalRevelador::playClip(std::size_t index) {
    if (audio && index < clip.size() && clip[index]) audio->playOneShot(clip[index]);
}

void cristalRevelador::start() {
    anim = getComponent<platform::Animator>();
    audio = getComponent<platform::AudioSource>();
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    player = world().findFirst<PlayerMovement>();
    if (auto* input = platform::InputSystem::find(world())) {
        platform::InputAction& action = input->action(interactuar);
        if (!action.enabled()) action.enable();
    }
    if (animExclamacion) animExclamacion->setSpeed(0);
    enRango = false;
    cooldown = 0;
    for (auto& block : bloquesInvisibles) {
        if (!block) continue;
        // Speed 0 holds each block on its idle animation until the first reveal sets the speed to
        // 1.
        block->setSpeed(0);
        block->play("bloqueInvisibleIdle");
    }
}

void cristalRevelador::onDestroy() {
    if (auto* input = platform::InputSystem::find(world())) input->action(interactuar).disable();
}

void cristalRevelador::onTriggerEnter(platform::Collider& other) {
    if (!other.entity().compareTag("Player")) return;
    // During a reveal the prompt stays away, but the hero is still marked as in range, so update
    // can bring the prompt in when the reveal ends.
    if (cooldown == 0) {
        if (animExclamacion) {
            animExclamacion->play("exclaIn");
            animExclamacion->setSpeed(1);
        }
        playClip(kPromptIn);
    }
    enRango = true;
    if (!player) player = world().findFirst<PlayerMovement>();
    if (player) {
        player->ponerY();
        player->dialogando = true;
    }
}

void cristalRevelador::onTriggerExit(platform::Collider& other) {
    if (other.entity().compareTag("Player")) {
        if (cooldown == 0) {
            if (animExclamacion) animExclamacion->play("exclaOut");
            playClip(kPromptOut);
        }
        if (player) {
            player->quitarY();
            player->dialogando = false;
        }
    }
    if (animExclamacion) animExclamacion->setSpeed(1);
    enRango = false;
}

bool cristalRevelador::usedThisFrame() const {
    platform::InputSystem* input = platform::InputSystem::find(world());
    if (input && input->action(interactuar).wasPressedThisFrame()) return true;
    const bool gamepad = input && input->gamepadPresent();
    // The on-screen button counts only while no gamepad is present; the input action is tested
    // first and works either way.
    return !gamepad && player && player->botonRobotizadoUI;
}

void cristalRevelador::reveal() {
    for (auto& block : bloquesInvisibles) {
        if (!block) continue;
        block->setSpeed(1);
        block->play("bloqueInvisibleGo");
    }
    if (anim) anim->play("cristalCarga");
    if (animExclamacion) animExclamacion->play("exclaOut");
    if (particulasActivacion) particulasActivacion->play();
    playClip(kActivacion);
    cooldown = tiempoCooldown;
}

void cristalRevelador::update() {
    if (cooldown > 0) {
        // With tiempoCooldown at 2 and frames of 0.5 s, cooldown goes 1.5, 1, 0.5, 0 and the
        // reveal ends on the fourth frame.
        cooldown -= static_cast<float>(world().time().deltaTime());
        // Ended, also when the frame steps add up to the reveal's time exactly.
        if (cooldown <= 0) {
            for (auto& block : bloquesInvisibles)
                if (block) block->play("bloqueInvisibleIdle");
            // reveal sent the prompt away, so a hero who stayed in range needs it shown again.
            if (enRango) {
                if (animExclamacion) animExclamacion->play("exclaIn");
                playClip(kPromptIn);
            }
            // The last step usually overshoots, say to -0.01. Left there, the value would neither
            // count down nor equal 0, and the crystal could not be used again.
            cooldown = 0;
        }
    }
    // A time scale of 0 blocks the use, so a press while game time stands still reveals nothing.
    if (enRango && world().time().timeScale != 0 && cooldown == 0 && usedThisFrame()) reveal();
}

void cristalRevelador::suenaCarga() {
    playClip(kCarga);
}

}  // namespace quimby
