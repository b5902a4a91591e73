/*
 * Runs a trap through three stages: dormant, falling and settled. The hero's first touch makes
 * spring() show the spikes and schedule caida(), which sets activado; update() then moves
 * plataforma to the height of puntoCaida, times kSettleTime and sets tocoSuelo. From then on the
 * trigger callbacks use testSwitch() and delayed mode calls to turn the block solid or deadly. The
 * collider's isTrigger flag doubles as the record of the present mode, and setPlatform() changes
 * it together with the tag and sprite.
 */
#include "level/plataformaTrampaLogic.h"

#include <cmath>

#include "camera/cameraShake.h"
#include "level/trapAnimation.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera_noise.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/virtual_camera.h"
#include "player/PlayerMovement.h"

namespace quimby {

namespace {
constexpr const char* kTrapState = trapAnimation::trap::kGoTrampa;
constexpr const char* kDustState = trapAnimation::trap::kTrampaHumo;
constexpr std::size_t kSpriteNormal = 0;
constexpr std::size_t kSpriteSpikes = 1;
constexpr std::size_t kClipLanding = 0;
constexpr std::size_t kClipSpikesOut = 1;
constexpr std::size_t kClipSpikesIn = 2;
}  // namespace

QUIMBY_COMPONENT(plataformaTrampaLogic, t) {
    QUIMBY_FIELDS(t, plataforma, renderPlataforma, sprites, colliderPlataforma, colision,
                  ofsetCaida, sizeCaida, ofsetDetecta, sizeDetecta, puntoCaida);
    QUIMBY_FIELDS(t, speed).range(0.f, 1000.f);
    QUIMBY_FIELDS(t, sonidos, animHumo, audio, anim, player, noise, doy, activado, tocoSuelo,
                  tiempoToco, dentro);
    QUIMBY_OPS(t, caida, modoNormalIn, modoPinchosIn, modoPinchosExit, modoNormal, modoPinchos,
               ShakeRoutine);
}

void plataformaTrampaLogic::start() {
    audio = getComponent<platform::AudioSource>();
    anim = getComponent<platform::Animator>();
    // Speed 0 holds the trap animation still until playTrap() sets the speed to 1.
    if (anim) anim->setSpeed(0);
    player = world().findFirst<PlayerMovement>();

    activado = false;
    tocoSuelo = false;
    dentro = false;
    doy = false;
    tiempoToco = 0;

    if (colision) {
        colision->size = sizeCaida;
        colision->offset = ofsetCaida;
    }
    // Dormant: it looks like a platform but nothing stands on it.
    if (plataforma) plataforma->setTag("Untagged");
    if (colliderPlataforma) colliderPlataforma->isTrigger = true;
    showSprite(kSpriteNormal);

    if (platform::VirtualCamera* camera = world().findFirst<platform::VirtualCamera>())
        noise = camera->entity().getComponent<platform::CameraNoise>();

    if (animHumo) {
        animHumo->setSpeed(0);
        animHumo->play(kDustState, 0);
    }
}

void plataformaTrampaLogic::showSprite(std::size_t index) {
    if (renderPlataforma && index < sprites.size()) renderPlataforma->sprite = sprites[index];
}

void plataformaTrampaLogic::playClip(std::size_t index) {
    if (audio && index < sonidos.size() && sonidos[index]) audio->playOneShot(sonidos[index]);
}

void plataformaTrampaLogic::playTrap() {
    if (!anim) return;
    anim->play(kTrapState, 0);
    anim->setSpeed(1);
}

// A missing collider reads as not solid, so callers that go on to switch the block test
// colliderPlataforma as well.
bool plataformaTrampaLogic::platformSolid() const {
    return colliderPlataforma && !colliderPlataforma->isTrigger;
}

void plataformaTrampaLogic::setPlatform(bool deadly) {
    if (plataforma) plataforma->setTag(deadly ? "Death" : "Untagged");
    if (colliderPlataforma) colliderPlataforma->isTrigger = deadly;
    showSprite(deadly ? kSpriteSpikes : kSpriteNormal);
}

bool plataformaTrampaLogic::spring(const platform::Collider& other) {
    // doy covers the half second between springing and caida(), when activado is still false;
    // without it each trigger call in that time would spring the trap again and queue another
    // fall.
    if (activado || doy || !other.entity().compareTag("Player")) return false;
    player = world().findFirst<PlayerMovement>();
    setPlatform(true);
    playTrap();
    playClip(kClipSpikesOut);
    invoke(kFallDelay, [this] { caida(); });
    doy = true;
    return true;
}

void plataformaTrampaLogic::caida() {
    activado = true;
}

void plataformaTrampaLogic::ShakeRoutine() {
    if (noise) startSequence(cameraShake(noise, kShakeAmplitude, kShakeFrequency, kShakeTime));
}

// Acts only where mode and light disagree: light on a spiked block schedules the solid mode, no
// light on a solid one schedules spikes. Stay calls can schedule the same switch several times
// within kSwitchDelay; the mode checks in modoNormal() and modoPinchos() make the later ones do
// nothing.
void plataformaTrampaLogic::testSwitch() {
    if (!player) return;
    if (player->playerLuce && !platformSolid() && colliderPlataforma)
        invoke(kSwitchDelay, [this] { modoNormalIn(); });
    if (!player->playerLuce && platformSolid()) invoke(kSwitchDelay, [this] { modoPinchosIn(); });
}

void plataformaTrampaLogic::onTriggerEnter(platform::Collider& other) {
    dentro = true;
    const bool sprung = spring(other);
    if (tocoSuelo && !sprung) testSwitch();
}

void plataformaTrampaLogic::onTriggerStay(platform::Collider& other) {
    const bool sprung = spring(other);
    if (tocoSuelo && !sprung && dentro) testSwitch();
}

void plataformaTrampaLogic::onTriggerExit(platform::Collider& other) {
    dentro = false;
    if (tocoSuelo && other.entity().compareTag("Player"))
        invoke(kSwitchDelay, [this] { modoPinchosExit(); });
}

void plataformaTrampaLogic::modoNormalIn() {
    // dentro is read again when the delay ends, so leaving within the 0.2 s and staying out
    // cancels the switch.
    if (dentro) modoNormal();
}

void plataformaTrampaLogic::modoPinchosIn() {
    if (dentro) modoPinchos();
}

void plataformaTrampaLogic::modoPinchosExit() {
    // Coming back in before the delay ends keeps the block as it is.
    if (!dentro) modoPinchos();
}

void plataformaTrampaLogic::modoNormal() {
    if (!colliderPlataforma || platformSolid()) return;
    setPlatform(false);
    playTrap();
    playClip(kClipSpikesIn);
}

void plataformaTrampaLogic::modoPinchos() {
    if (!colliderPlataforma || !platformSolid()) return;
    setPlatform(true);
    playTrap();
    playClip(kClipSpikesOut);
}

void plataformaTrampaLogic::update() {
    if (!plataforma || !puntoCaida) return;
    const float dt = static_cast<float>(world().time().deltaTime());
    const float floorY = puntoCaida->position().y;

    if (activado && !tocoSuelo && plataforma->position().y != floorY) {
        const platform::Vec2 from = plataforma->position();
        // The target x is the trap entity's own, so a body placed off to one side also moves
        // sideways as it falls.
        const platform::Vec2 to{entity().position().x, floorY};
        const float distance = (to - from).length();
        const float step = speed * dt;
        // Moves by step, or straight onto the target when that is nearer, so the height becomes
        // the floorY that the equality tests need. At speed 5 and dt 0.02 the step is 0.1; with 2
        // units left that is a fraction of 0.05. The distance is not 0 here, since the heights
        // differ.
        plataforma->setPosition(distance <= step ? to : from + (to - from) * (step / distance));
    }

    if (!tocoSuelo && plataforma->position().y == floorY && tiempoToco != kSettleTime) {
        // A zero timer marks the landing frame; adding dt below then keeps the clip, shake and
        // dust from starting again.
        if (tiempoToco == 0) {
            playClip(kClipLanding);
            ShakeRoutine();
            if (animHumo) {
                animHumo->setSpeed(1);
                animHumo->play(kDustState, 0);
            }
        }
        tiempoToco += dt;
    }

    if (!tocoSuelo && tiempoToco >= kSettleTime) tocoSuelo = true;
    if (!tocoSuelo) return;

    if (colision) {
        colision->offset = ofsetDetecta;
        colision->size = sizeDetecta;
    }
}

}  // namespace quimby
