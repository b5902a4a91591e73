/*
 * Holds the animator still until kWait seconds of game time have built up in cooldown, then lets
 * it run. cae and revienta play the two sounds, and revienta also starts a sequence that shakes
 * the camera, waits, stops the shake and reports the achievement.
 */
#include "level/logicaSocio.h"

#include "core/gameMANAGEMENT.h"
#include "level/setPieceHelpers.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/sequence.h"
#include "platform/core/world.h"
#include "platform/render/camera_noise.h"

namespace quimby {

namespace {
constexpr std::size_t kClipFalling = 0;
constexpr std::size_t kClipBursting = 1;

platform::Sequence partnerShake(logicaSocio* socio) {
    platform::Ref<platform::CameraNoise> noise = socio->noise;
    if (noise) {
        noise->amplitudeGain = logicaSocio::kShakeAmplitude;
        noise->frequencyGain = logicaSocio::kShakeFrequency;
    }
    co_await platform::wait(logicaSocio::kShakeTime);
    // Tested again because the camera noise may have gone during the wait. Zero amplitude is
    // enough to end the shake, so the frequency keeps its value.
    if (noise) noise->amplitudeGain = 0;
    // Looked up afresh after the wait, so the report doesn't depend on the manager found at start.
    socio->gameManagement = setpieces::findGameManager(socio->world());
    setpieces::reportAchievement(socio->world(), socio->gameManagement.get(), "achPartner");
}
}  // namespace

QUIMBY_COMPONENT(logicaSocio, t) {
    QUIMBY_FIELDS(t, clips, anim, audio, cooldown, noise, gameManagement);
    QUIMBY_OPS(t, cae, revienta, ShakeRoutine);
}

void logicaSocio::start() {
    anim = getComponent<platform::Animator>();
    if (anim) anim->setSpeed(0);
    audio = getComponent<platform::AudioSource>();
    noise = setpieces::followCameraNoise(world());
    gameManagement = setpieces::findGameManager(world());
}

void logicaSocio::update() {
    // Counting stops once kWait is reached; from then on the speed is set to 1 every frame.
    if (cooldown < kWait) {
        cooldown += static_cast<float>(world().time().deltaTime());
    } else if (anim) {
        anim->setSpeed(1);
    }
}

void logicaSocio::cae() {
    setpieces::playClip(audio.get(), clips, kClipFalling);
}

void logicaSocio::revienta() {
    setpieces::playClip(audio.get(), clips, kClipBursting);
    ShakeRoutine();
}

void logicaSocio::ShakeRoutine() {
    startSequence(partnerShake(this));
}

}  // namespace quimby
