/*
 * Waits with both animators at speed 0, megaDarkaro inactive and the music stopped. The hero's
 * first entry releases its own animator and the music and queues animaFondo and meneoVirtual.
 * activado is not cleared here, so the scene starts once. The sound methods work separately from
 * that timing and pick their clips by fixed position.
 */
#include "level/animDream5.h"

#include "core/gameMANAGEMENT.h"
#include "level/setPieceHelpers.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/camera_noise.h"

namespace quimby {

namespace {
// These positions must match the order in which the clip list is filled.
constexpr std::size_t kClipFlying = 0;
constexpr std::size_t kClipLeaving = 1;
constexpr std::size_t kClipCutting = 2;
constexpr std::size_t kClipEarthquake = 3;
}  // namespace

QUIMBY_COMPONENT(animDream5, t) {
    QUIMBY_FIELDS(t, fondazoAnim, megaDarkaro, clip, anim, audio, activado, gameManagement, noise);
    QUIMBY_OPS(t, animaFondo, meneoVirtual, vuela, seVa, corta, terremoto);
}

void animDream5::start() {
    anim = getComponent<platform::Animator>();
    if (anim) anim->setSpeed(0);
    if (fondazoAnim) fondazoAnim->setSpeed(0);
    if (megaDarkaro) megaDarkaro->setActive(false);
    gameManagement = setpieces::findGameManager(world());
    if (gameManagement && gameManagement->audioGame) gameManagement->audioGame->stop();
    audio = getComponent<platform::AudioSource>();
    noise = setpieces::followCameraNoise(world());
}

void animDream5::onTriggerEnter(platform::Collider& other) {
    if (activado || !setpieces::isHero(other)) return;
    if (anim) anim->setSpeed(1);
    activado = true;
    // Both delays count from the entry and are not chained: 6 s and 14 s, which leaves 8 s between
    // them.
    invoke(kBackgroundDelay, [this] { animaFondo(); });
    invoke(kTremorDelay, [this] { meneoVirtual(); });
    // Looked up again so that a manager absent at start is still found.
    gameManagement = setpieces::findGameManager(world());
    if (gameManagement && gameManagement->audioGame) gameManagement->audioGame->play();
}

void animDream5::animaFondo() {
    if (fondazoAnim) fondazoAnim->setSpeed(1);
}

void animDream5::meneoVirtual() {
    // The gain is set directly and not through a timed shake, so the tremor lasts until something
    // else changes it.
    if (noise) noise->amplitudeGain = kTremorAmplitude;
    if (megaDarkaro) megaDarkaro->setActive(true);
}

void animDream5::vuela() {
    setpieces::playClip(audio.get(), clip, kClipFlying);
}

void animDream5::seVa() {
    setpieces::playClip(audio.get(), clip, kClipLeaving);
}

void animDream5::corta() {
    setpieces::playClip(audio.get(), clip, kClipCutting);
}

// The earthquake's rumble goes on: it becomes the source's own looping clip.
void animDream5::terremoto() {
    // Checked before the source is touched: with fewer than four clips, it keeps its current clip
    // and loop setting.
    if (!audio || kClipEarthquake >= clip.size() || !clip[kClipEarthquake]) return;
    audio->clip = clip[kClipEarthquake];
    audio->loop = true;
    audio->play();
}

}  // namespace quimby
