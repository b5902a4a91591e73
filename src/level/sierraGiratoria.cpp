/*
 * Moves sierra towards objetivo at a steady speed and, after each move, tests whether it stands on
 * an end point to choose what comes next. start places it and picks the first target; update then
 * swaps objetivo between the two points or begins the vanishing.
 */
#include "level/sierraGiratoria.h"

#include <cmath>

#include "platform/animation/animator.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace quimby {

QUIMBY_COMPONENT(sierraGiratoria, t) {
    QUIMBY_FIELDS(t, vivo, velocidad, veA, rota, desapareceAlTocarB, sierra, puntoA, puntoB,
                  puntoInicio, animGnomo, objetivo);
    QUIMBY_OPS(t, destruyeme);
}

void sierraGiratoria::start() {
    if (sierra && puntoInicio) sierra->setPosition(puntoInicio->position());
    platform::Entity* first = veA ? puntoA.get() : puntoB.get();
    if (first) objetivo = first->position();
}

void sierraGiratoria::turn(bool back) {
    const platform::Vec2 s = sierra->localScale();
    // Sets the sign from the magnitude instead of flipping it, so repeated calls with the same
    // direction change nothing.
    const float x = std::abs(s.x);
    sierra->setLocalScale({back ? -x : x, s.y});
}

void sierraGiratoria::update() {
    if (velocidad == 0 || !sierra) return;
    const float dt = static_cast<float>(world().time().deltaTime());
    const platform::Vec2 from = sierra->position();
    const platform::Vec2 to = objetivo - from;
    const float distance = to.length();
    const float step = velocidad * dt;
    // Lands exactly on the target when it is within one step, which the tiny arrival tolerance
    // relies on. At speed 2 and dt 0.5 the step is 1: from 4 units away it covers a quarter of the
    // way, from 0.8 it lands.
    sierra->setPosition(distance <= step || distance == 0 ? objetivo
                                                          : from + to * (step / distance));

    const platform::Vec2 here = sierra->position();
    auto at = [&here](const platform::Ref<platform::Entity>& point) {
        if (!point) return false;
        const platform::Vec2 d = point->position() - here;
        return d.x * d.x + d.y * d.y < kArrivedSquared;
    };
    if (at(puntoA)) {
        objetivo = puntoB ? puntoB->position() : objetivo;
        if (rota) turn(false);
    }
    if (at(puntoB)) {
        if (!desapareceAlTocarB) {
            objetivo = puntoA ? puntoA->position() : objetivo;
            if (rota) turn(true);
        } else if (animGnomo && !vanishing_) {
            // Once: the gnome stands on puntoB until it goes.
            vanishing_ = true;
            animGnomo->play("darkGnomoDisapear");
            invoke(kVanishDelay, [this] { destruyeme(); });
        }
    }
}

void sierraGiratoria::destruyeme() {
    // Removes the entity that holds this component, which need not be sierra.
    world().destroy(&entity());
}

}  // namespace quimby
