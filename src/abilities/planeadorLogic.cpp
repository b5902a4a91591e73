/*
 * Turns a robot hero into the robot glider on his first touch. One trigger handler does it all: it
 * marks him as gliding, swaps his animator controller, removes gravity, sets his speed, makes the
 * clock jump once and places him on the jet pack. The flag entro then blocks further touches.
 */
#include "abilities/planeadorLogic.h"

#include "abilities/jumpClock.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "player/PlayerMovement.h"
#include "player/heroAnimation.h"
#include "player/playerCustom.h"

namespace quimby {

using namespace heroAnimation;

QUIMBY_COMPONENT(planeadorLogic, t) {
    QUIMBY_FIELDS(t, animJetPack, player, custom, entro, jumpClock, audio);
}

void planeadorLogic::start() {
    audio = getComponent<platform::AudioSource>();
}

void planeadorLogic::onTriggerEnter(platform::Collider& other) {
    if (entro || !other.entity().compareTag("Player")) return;
    if (!player) player = world().findFirst<PlayerMovement>();
    if (!custom) custom = world().findFirst<playerCustom>();
    // This test comes before entro is set, so a hero who isn't the robot yet can come back later
    // and still use the jet pack.
    if (!player || !player->robotizado) return;
    PlayerMovement& pm = *player;

    if (audio) audio->play();
    pm.planeando = true;
    if (pm.botonY) pm.botonY->play(actionButton::kBotonYSeVa);
    if (pm.botonX) pm.botonX->play(actionButton::kBotonYSeVa);
    if (pm.particulasRocket) pm.particulasRocket->play();

    // The controller list is content, so the index is checked against its size; a short list or an
    // empty entry leaves the current look in place.
    if (pm.anim && custom &&
        static_cast<std::size_t>(playerCustom::kRobotGliderSet) < custom->controllers.size()) {
        const auto& set = custom->controllers[playerCustom::kRobotGliderSet];
        if (set) pm.anim->setController(set);
    }
    if (pm.rb) pm.rb->gravityScale = 0;
    pm.speed = kGliderSpeed;

    entro = true;
    if (animJetPack) animJetPack->play(kJetPackCogido);

    jumpClock = world().findFirst<quimby::jumpClock>();
    if (jumpClock) jumpClock->funcionSalto();  // a glide jump now that he glides

    pm.entity().setPosition(entity().position());
    pm.Flip();
    if (pm.animDasheoUI) pm.animDasheoUI->play(dashReady::kIdleDash);
    // The meter may have been frozen at speed 0, as jumperPotion does, so it is set running again.
    if (pm.animFallTime) {
        pm.animFallTime->setSpeed(1);
        pm.animFallTime->setBool(flightTime::kFalltime, false);
    }
}

}  // namespace quimby
