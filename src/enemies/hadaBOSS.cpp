/*
 * Moves the fairy after the hero and turns his lost lives into icons, a spell or his death.
 * Claiming the hero makes him immortal and gives him a pointer to her, which is how a hit finds
 * its way to bajaVida. That method restarts the protection time, and update counts it up and
 * publishes the result in puedeRecibirDano. bajaVida does not test that flag itself, so callers
 * have to read it first.
 */
#include "enemies/hadaBOSS.h"

#include <cstddef>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/entity.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "player/PlayerMovement.h"

namespace quimby {

namespace {
constexpr float kZeroDirection = 0.00001f;
}  // namespace

QUIMBY_COMPONENT(hadaBOSS, t) {
    QUIMBY_FIELDS(t, speed).range(0.f, 100.f);
    QUIMBY_FIELDS(t, cooldownVida).range(0.f, 600.f);
    QUIMBY_FIELDS(t, renderer, animHada, particulasBoost, vidasUI, vidaJugador, cooldownVidaREAL,
                  puedeRecibirDano, target, player, audio);
    QUIMBY_OPS(t, bajaVida);
}

platform::Vec2 hadaBOSS::stepTowards(platform::Vec2 from, platform::Vec2 to, float speed,
                                     float dt) {
    const float d = (to - from).length();
    if (d > kFollowFrom) {
        // Speed grows with distance. With `speed` 2 and d 3, t is (3 - 1.5) / 3 = 0.5 and she
        // flies at 2 + 0.5 * (20 - 2) = 11 units per second. Between 1 and 1.5 t clamps to 0 and
        // she keeps her plain speed.
        const float t = platform::clamp01((d - kCatchUpFrom) / d);
        const float step = (speed + t * (kTopSpeedFactor * speed - speed)) * dt;
        // A long frame puts her on the hero instead of beyond him. d is above 1 here, so the
        // division is sound.
        return step >= d ? to : from + (to - from) * (step / d);
    }
    if (d < kPersonalSpace) {
        const platform::Vec2 away = from - to;
        const float length = away.length();
        // On the very same spot there is no direction to back away in, and dividing by the length
        // would give no usable position.
        if (length <= kZeroDirection) return from;
        return from + away / length * (speed * dt);
    }
    // From 0.3 to 1 she hovers, a band that keeps her from jittering between following and backing
    // away.
    return from;
}

void hadaBOSS::start() {
    audio = getComponent<platform::AudioSource>();
    claimPlayer();
}

// The hero is spawned by the level at its start; a fairy that starts first takes him on the
// first frame he is there.
void hadaBOSS::claimPlayer() {
    player = world().findFirst<PlayerMovement>();
    if (!player) return;
    player->inmortal = true;
    player->hada = this;
}

void hadaBOSS::update() {
    const float dt = static_cast<float>(world().time().deltaTime());
    // The count starts at 0, so the protection also covers the first `cooldownVida` seconds of the
    // level.
    if (cooldownVida > cooldownVidaREAL) {
        cooldownVidaREAL += dt;
        puedeRecibirDano = false;
    } else {
        puedeRecibirDano = true;
    }

    if (!player) claimPlayer();
    if (!target) target = world().findWithTag("Player");
    if (!target) return;

    const platform::Vec2 hero = target->position();
    entity().setPosition(stepTowards(entity().position(), hero, speed, dt));
    if (renderer) renderer->flipX = hero.x < entity().position().x;
}

void hadaBOSS::bajaVida() {
    // `before` is the count ahead of this loss: 3 hides two icons, 2 hides four, and 1 or less
    // hides all five and ends in death.
    const int before = vidaJugador--;
    if (before == 3) {
        hideIcons(2);
        castSpell();
    } else if (before == 2) {
        hideIcons(4);
        castSpell();
    } else if (before <= 1) {
        // The immortality from claimPlayer has to be lifted before Muerte, which would otherwise
        // still find the hero protected.
        if (player) player->inmortal = false;
        hideIcons(kIcons);
        if (player) player->Muerte();
    }
    puedeRecibirDano = false;
    cooldownVidaREAL = 0;
}

void hadaBOSS::hideIcons(int count) {
    // Hides from the front of the list, so a later call covers the icons already hidden; a shorter
    // list or an empty slot is tolerated.
    for (std::size_t i = 0; i < vidasUI.size() && i < static_cast<std::size_t>(count); ++i)
        if (vidasUI[i]) vidasUI[i]->setActive(false);
}

void hadaBOSS::castSpell() {
    if (animHada) animHada->play(kConjuro);
    if (particulasBoost) particulasBoost->play();
    if (audio) audio->play();
}

}  // namespace quimby
