/*
 * Helpers without state of their own: they act directly on the hero, the beat, the music and the
 * camera, taking the objects from their arguments or finding them in the world. Pointers and
 * references are tested before use, so a scene that lacks one part still gets the remaining
 * changes. The Ref parameters passed by reference belong to the caller and serve as its cache:
 * robotGlider and blockBeat fill them only when empty, while lockPause looks its menu up anew at
 * every call.
 */
#include "enemies/spellaComun.h"

#include "abilities/jumpClock.h"
#include "camera/cameraShake.h"
#include "core/countdown.h"
#include "core/gameMANAGEMENT.h"
#include "menus/gameMenuManagement.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/entity.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera_noise.h"
#include "platform/render/particle_system.h"
#include "player/PlayerMovement.h"
#include "player/heroAnimation.h"
#include "player/playerCustom.h"

namespace quimby::spella {

namespace {
constexpr float kShakeFrequency = 3;
constexpr float kRobotSpeed = 7;  // the flying robot's steering speed
}  // namespace

void setShooters(const std::vector<platform::Ref<platform::Entity>>& shooters, bool enabled) {
    // The turret is reached by type name as a plain Component, so its class need not be included
    // here. Empty references and shooters without that component are passed over.
    for (const auto& shooter : shooters)
        if (shooter)
            if (platform::Component* turret = shooter->getComponentByTypeName("disparadorLogic"))
                turret->setEnabled(enabled);
}

void robotGlider(platform::World& world, PlayerMovement& pm, platform::Ref<playerCustom>& custom,
                 platform::Vec2 at) {
    using namespace heroAnimation;
    if (!custom) custom = world.findFirst<playerCustom>();
    pm.planeando = true;
    if (pm.particulasRocket) pm.particulasRocket->play();
    // A controller list too short to hold the glider set, or an empty slot in it, leaves the
    // hero's present look while the rest of the change still goes ahead.
    if (pm.anim && custom &&
        static_cast<std::size_t>(playerCustom::kRobotGliderSet) < custom->controllers.size()) {
        const auto& set = custom->controllers[playerCustom::kRobotGliderSet];
        if (set) pm.anim->setController(set);
    }
    if (pm.rb) pm.rb->gravityScale = 0;
    pm.speed = kRobotSpeed;
    pm.Flip();
    if (pm.animDasheoUI) pm.animDasheoUI->play(dashReady::kIdleDash);
    if (pm.animFallTime) {
        pm.animFallTime->setSpeed(1);
        pm.animFallTime->setBool(flightTime::kFalltime, false);
    }
    // The move does not depend on the optional parts above: it happens even without a body or
    // animators.
    pm.entity().setPosition(at);
}

void blockBeat(platform::World& world, platform::Ref<jumpClock>& clock, PlayerMovement* player) {
    if (!clock) clock = world.findFirst<jumpClock>();
    // Nothing here undoes the block. The clock stays in the caller's reference, through which the
    // flag can be cleared later.
    if (clock) clock->bloqueoTocho = true;
    if (player) player->controlable = false;
    if (countdown* ticks = world.findFirst<countdown>())
        if (ticks->audioSource) ticks->audioSource->volume = 0;
}

void silenceMusic(gameMANAGEMENT* manager) {
    if (!manager || !manager->audioGame) return;
    // The volume stays at 0 after the stop, so a bare play() later would be inaudible. playMusic
    // therefore sets a volume before it starts the source.
    manager->audioGame->volume = 0;
    manager->audioGame->stop();
}

void playMusic(gameMANAGEMENT* manager, float volume) {
    if (!manager || !manager->audioGame) return;
    manager->audioGame->volume = volume;
    manager->audioGame->play();
}

void lockPause(platform::World& world, platform::Ref<gameMenuManagement>& menu, bool locked) {
    // The lookup replaces whatever the caller held; if no menu is found, the reference ends up
    // empty and no lock is changed.
    menu = world.findFirst<gameMenuManagement>();
    if (menu) menu->bloqueoBOSS = locked;
}

void shake(const platform::Ref<platform::CameraNoise>& noise, float intensity, float seconds) {
    if (noise) noise->startSequence(cameraShake(noise, intensity, kShakeFrequency, seconds));
}

}  // namespace quimby::spella
