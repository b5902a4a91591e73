/*
 * Fires a limited burst at the hero. start() finds him and draws the number of shots; update()
 * then alternates between filling the clock and shooting, until disparos reaches that number.
 */
#include "enemies/bolaExplota.h"

#include <string>

#include "enemies/projectile.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "player/PlayerMovement.h"

namespace quimby {

QUIMBY_COMPONENT(bolaExplota, t) {
    QUIMBY_FIELDS(t, disparoGo, fuerzaDisparo);
    QUIMBY_FIELDS(t, cooldown).range(0.f, 600.f);
    QUIMBY_FIELDS(t, cooldownReal, player, disparos, disparosRandom);
}

void bolaExplota::start() {
    player = world().findFirst<PlayerMovement>();
    // The upper bound is exclusive, hence the + 1 that lets 4 be drawn.
    disparosRandom = platform::globalRandom().range(kFewestShots, kMostShots + 1);
    platform::logLine("Tiro" + std::to_string(disparosRandom));
}

void bolaExplota::update() {
    if (disparos < disparosRandom && cooldownReal >= cooldown) {
        shoot();
        // Time past the period is dropped: at 0.52 with a cooldown of 0.5, the next wait still
        // starts from 0.
        cooldownReal = 0;
        ++disparos;
    } else if (cooldownReal < cooldown) {
        cooldownReal += static_cast<float>(world().time().deltaTime());
    }
}

void bolaExplota::shoot() {
    if (!disparoGo) return;
    platform::Entity* copy = world().instantiate(disparoGo, entity().position());
    if (player) {
        projectile::launchTowards(*copy, entity().position(), player->entity().position(),
                                  fuerzaDisparo);
    }
}

}  // namespace quimby
