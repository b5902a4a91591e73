/*
 * Plays a bombing animation when the hero enters the trigger area and drops a bomb above `target`
 * when Lanzar is called. Entering restarts the cooldown clock, which update() advances and turns
 * into the `cooldown` flag. The idle animation returns once the hero has left, the throw has
 * finished and the cooldown is over.
 */
#include "enemies/gnomoBombardero.h"

#include "enemies/enemyTouch.h"
#include "platform/animation/animator.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"

namespace quimby {

QUIMBY_COMPONENT(gnomoBombardero, t) {
    QUIMBY_FIELDS(t, target, bomba, distanciaY, velocidadBomba, velocidadAnimacion, anim, cooldown,
                  tiempoCooldown, dentro, acabado);
    QUIMBY_OPS(t, noAcabe, Lanzar);
}

void gnomoBombardero::start() {
    anim = getComponent<platform::Animator>();
    if (anim) {
        anim->setSpeed(velocidadAnimacion);
        anim->play("bombarderoIdle");
    }
    // The clock starts full, so the first update finds no cooldown to wait for.
    tiempoCooldown = kCooldown;
    dentro = false;
    acabado = true;
}

void gnomoBombardero::update() {
    if (tiempoCooldown < kCooldown) {
        tiempoCooldown += static_cast<float>(world().time().deltaTime());
        cooldown = true;
    } else {
        tiempoCooldown = kCooldown;
        cooldown = false;
    }
    if (!dentro && acabado && !cooldown) {
        // Cleared so that the idle animation is started once, not restarted on every frame.
        acabado = false;
        if (anim) anim->play("bombarderoIdle");
    }
}

void gnomoBombardero::onTriggerEnter(platform::Collider& other) {
    // An entry during the cooldown is ignored altogether: `dentro` stays as it was, and staying
    // inside does not start a throw later.
    if (!enemyTouch::touchedBy(other, "Player") || cooldown) return;
    if (anim) anim->play("gnomoBomba");
    tiempoCooldown = 0;
    dentro = true;
}

void gnomoBombardero::onTriggerExit(platform::Collider& other) {
    if (enemyTouch::touchedBy(other, "Player")) dentro = false;
}

void gnomoBombardero::noAcabe() {
    acabado = false;
}

void gnomoBombardero::Lanzar() {
    if (bomba && target) {
        const platform::Vec2 at = target->position() + platform::Vec2{0, float(distanciaY)};
        platform::Entity* copy = world().instantiate(bomba, at);
        // Templates are copied as written, so the speed goes on the copy: it falls at once.
        if (auto* body = copy->getComponent<platform::Rigidbody2D>())
            body->setVelocity(platform::Vec2{0, -velocidadBomba});
        copy->setLocalRotation(-90);
    }
    // Set even without a bomb or target, so update() can still return to idle.
    acabado = true;
}

}  // namespace quimby
