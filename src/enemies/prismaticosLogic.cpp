/*
 * Switches the camera between its usual bounds and the wide ones while the hero stands at the
 * post. The trigger handlers set enRango, and update accepts a request only in range and after the
 * cooldown. It starts the glass transition and leaves the real switch to a timer, which calls
 * mirar or dejarDeMirar according to `mirando`. mirar saves the bounds it replaces, and both ways
 * of ending the look put them back. The hero loses control when a look starts and regains it when
 * it ends.
 */
#include "enemies/prismaticosLogic.h"

#include "enemies/enemyTouch.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/input/input_action.h"
#include "platform/input/input_system.h"
#include "platform/physics/polygon_collider.h"
#include "platform/render/camera_confiner.h"
#include "player/PlayerMovement.h"

namespace quimby {

QUIMBY_COMPONENT(prismaticosLogic, t) {
    QUIMBY_FIELDS(t, confiner, polygonNuevo, ver, clip, animExclamacion, transicion,
                  polygonOriginal, anim, audio, enRango, mirando, cooldown, llaveCooldown, player);
    QUIMBY_OPS(t, mirar, dejarDeMirar);
}

namespace {
// Gives null when the world has no input system, so callers can treat looking by key as simply
// unavailable.
platform::InputAction* findAction(platform::World& world, const std::string& name) {
    platform::InputSystem* input = platform::InputSystem::find(world);
    return input ? &input->action(name) : nullptr;
}
}  // namespace

void prismaticosLogic::start() {
    anim = getComponent<platform::Animator>();
    audio = getComponent<platform::AudioSource>();
    player = world().findFirst<PlayerMovement>();
    // A level has one follow camera: its bounds are the ones to widen unless content says.
    if (!confiner) confiner = world().findFirst<platform::CameraConfiner>();
    // Speed 0 holds the animators on their first pose; each later play therefore sets the speed
    // back to 1 first.
    if (anim) anim->setSpeed(0);
    if (animExclamacion) animExclamacion->setSpeed(0);
    if (transicion) transicion->setSpeed(0);
    mirando = false;
    if (platform::InputAction* action = findAction(world(), ver); action && !action->enabled())
        action->enable();
}

void prismaticosLogic::onDestroy() {
    if (platform::InputAction* action = findAction(world(), ver)) action->disable();
}

bool prismaticosLogic::lookRequested() {
    platform::InputAction* action = findAction(world(), ver);
    const bool pressed = action && action->wasPressedThisFrame();
    // The on-screen button works even without an input action, as either source is enough.
    return pressed || (player && player->botonRobotizadoUI);
}

void prismaticosLogic::update() {
    // `cooldown` starts full, so the first update raises llaveCooldown and a request in that same
    // frame is accepted. This runs before the range check, so the wait also passes while the hero
    // is away from the post.
    if (cooldown < kCooldown) {
        cooldown += static_cast<float>(world().time().deltaTime());
        llaveCooldown = false;
    } else if (!llaveCooldown) {
        cooldown = kCooldown;
        llaveCooldown = true;
    }

    if (!enRango || world().time().timeScale == 0) return;
    if (!lookRequested() || !llaveCooldown) return;
    if (!player) player = world().findFirst<PlayerMovement>();
    if (!mirando) {
        if (anim) {
            anim->setSpeed(1);
            anim->play("prismaticosIdle");
        }
        if (transicion) {
            transicion->setSpeed(1);
            transicion->play("glassOut");
        }
        if (player) player->controlable = false;
        heroToPost();
        // `mirando` stays false until mirar runs 0.2 s later. The 1 s cooldown started below
        // blocks a second request in that gap, so kCooldown has to stay longer than kGlassDelay.
        invoke(kGlassDelay, [this] { mirar(); });
        cooldown = 0;
        playClip(0);
        if (player) {
            player->prismaticos = true;
            if (player->pocketCanvas) player->pocketCanvas->setActive(true);
        }
    } else {
        if (transicion) {
            transicion->setSpeed(1);
            transicion->play("glassOut");
        }
        invoke(kGlassDelay, [this] { dejarDeMirar(); });
        // Puts the hero back on the post at once; control returns to him when dejarDeMirar runs.
        heroToPost();
        playClip(1);
    }
}

void prismaticosLogic::mirar() {
    // Saved at the moment of the switch, so the bounds restored later are those in force just
    // before it, even if they changed since start.
    polygonOriginal = confiner ? confiner->boundingShape.get() : nullptr;
    heroToPost();
    mirando = true;
    setBounds(polygonNuevo.get());
    if (player) player->prismaticos = true;
}

void prismaticosLogic::dejarDeMirar() {
    if (player) player->controlable = true;
    mirando = false;
    setBounds(polygonOriginal.get());
}

void prismaticosLogic::onTriggerEnter(platform::Collider& other) {
    if (!enemyTouch::touchedBy(other, "Player")) return;
    // The hero may not have existed when start ran, so he is looked up again here.
    if (!player) player = world().findFirst<PlayerMovement>();
    if (animExclamacion) {
        animExclamacion->setSpeed(1);
        animExclamacion->play("exclaIn");
    }
    enRango = true;
    playClip(2);
    if (player) {
        player->ponerY();
        player->dialogando = true;
    }
}

void prismaticosLogic::onTriggerExit(platform::Collider& other) {
    if (!enemyTouch::touchedBy(other, "Player")) return;
    if (animExclamacion) {
        animExclamacion->setSpeed(1);
        animExclamacion->play("exclaOut");
    }
    enRango = false;
    // Walking away ends the look at once, without the glass transition or its delay.
    if (mirando) {
        mirando = false;
        setBounds(polygonOriginal.get());
        if (player) player->controlable = true;
    }
    playClip(3);
    if (player) {
        player->quitarY();
        player->dialogando = false;
        player->prismaticos = false;
    }
}

void prismaticosLogic::heroToPost() {
    if (!player) return;
    player->entity().setPosition(entity().position());
}

void prismaticosLogic::setBounds(platform::PolygonCollider* shape) {
    if (!confiner) return;
    // The confiner keeps a path computed from its shape, so the cache is dropped after the change;
    // otherwise the camera could stay within the old bounds.
    confiner->setBoundingShape(shape);
    confiner->invalidatePathCache();
}

void prismaticosLogic::playClip(int index) {
    // A short list or an empty slot means silence, so a post can leave out any of its sounds.
    if (audio && index < static_cast<int>(clip.size()) && clip[index])
        audio->playOneShot(clip[index]);
}

}  // namespace quimby
