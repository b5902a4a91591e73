/*
 * Leaves the companion where she is until the hero enters her trigger, which sets cogido here and
 * hadaCogida on him. From then on each update first moves her relative to the hero, then sets the
 * ready sign from his saltoHada flag. That flag is polled, so saltoActivado remembers that the
 * effect for the current use has already played.
 */
#include "abilities/hadaLogic.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "player/PlayerMovement.h"

namespace quimby {

namespace {
constexpr float kZeroDirection = 0.00001f;
}

QUIMBY_COMPONENT(hadaLogic, t) {
    QUIMBY_FIELDS(t, speed).range(0.f, 100.f);
    QUIMBY_FIELDS(t, renderer, clips, animHada, particulasBoost, saltoManual, saltoManualActivado,
                  target, cogido, player, audio, saltoActivado);
}

void hadaLogic::start() {
    if (saltoManual) saltoManual->setActive(false);
    if (saltoManualActivado) saltoManualActivado->setActive(false);
    audio = getComponent<platform::AudioSource>();
}

void hadaLogic::update() {
    if (!player) {
        player = world().findFirst<PlayerMovement>();
        // Fairy levels are dark: her glow is the light.
        if (player && player->luzPlayer) player->luzPlayer->intensity = 0;
    }
    if (!cogido) return;
    follow();
    jumpSigns();
}

void hadaLogic::follow() {
    target = world().findWithTag("Player");
    if (!target) return;
    const platform::Vec2 from = entity().position();
    const platform::Vec2 to = target->position();
    const float d = (to - from).length();
    const float dt = static_cast<float>(world().time().deltaTime());
    if (d > kFollowGap) {
        // Up to kSpeedUpFrom t clamps to 0 and she moves at plain speed. At d = 3 with speed 1, t
        // is 0.5 and she makes 1 + 0.5 * 9 = 5.5 units per second.
        const float t = platform::clamp01((d - kSpeedUpFrom) / d);
        const float step = (speed + t * (kTopSpeedFactor * speed - speed)) * dt;
        // Straight at him, landing on him rather than passing.
        entity().setPosition(step >= d ? to : from + (to - from) * (step / d));
    } else if (d < kPersonalSpace) {
        const platform::Vec2 away = from - to;
        // Standing exactly on him there is no direction to normalize, and dividing by d would give
        // NaN; the zero vector leaves her in place.
        const platform::Vec2 direction = d > kZeroDirection ? away / d : platform::Vec2{};
        entity().setPosition(from + direction * (speed * dt));
    }
    if (renderer) renderer->flipX = to.x < entity().position().x;
}

void hadaLogic::jumpSigns() {
    if (!player) return;
    if (player->saltoHada) {
        if (saltoManualActivado) saltoManualActivado->setActive(false);
        // saltoHada can stay set for many frames; the effect plays on the first one and is armed
        // again once the flag drops.
        if (!saltoActivado) {
            saltoActivado = true;
            if (animHada) animHada->play(kHadaConjuro);
            if (particulasBoost) particulasBoost->play();
            playClip(1);
        }
    } else {
        if (saltoManualActivado) saltoManualActivado->setActive(true);
        saltoActivado = false;
    }
}

void hadaLogic::playClip(std::size_t index) {
    if (audio && index < clips.size() && clips[index]) audio->playOneShot(clips[index]);
}

void hadaLogic::onTriggerEnter(platform::Collider& other) {
    if (!other.entity().compareTag("Player")) return;
    target = world().findWithTag("Player");
    // Touching her again only refreshes target; the signs and the pickup clip belong to the first
    // touch.
    if (cogido) return;
    if (saltoManual) saltoManual->setActive(true);
    if (saltoManualActivado) saltoManualActivado->setActive(true);
    cogido = true;
    if (!player) player = world().findFirst<PlayerMovement>();
    if (player) player->hadaCogida = true;
    playClip(0);
}

}  // namespace quimby
