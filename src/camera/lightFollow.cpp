/*
 * Drives a light that waits in place, follows the hero once touched, and leaves when its time is
 * up. onTriggerEnter sets cogido, which makes update move it and count tiempoCogido; at
 * kFollowSeconds acabaTiempo starts the farewell and schedules tp. tp either returns it to the
 * position saved in start, ready for another pickup, or destroys it. The hero's playerLuce flag is
 * on from pickup until acabaTiempo.
 */
#include "camera/lightFollow.h"

#include <algorithm>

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
constexpr const char* kCogido = "cogido";  // the animators' flag: picked up / leaving
constexpr float kZeroDirection = 0.00001f;
}  // namespace

QUIMBY_COMPONENT(lightFollow, t) {
    QUIMBY_FIELDS(t, speed, renderer, luz, animCont, animPadre, clips, flipXAlVolver, respawn,
                  tiempoCogido, target, cogido, player, posicionActual, partAparecer, audio);
    QUIMBY_OPS(t, lateStart, acabaTiempo, tp);
}

platform::Vec2 lightFollow::stepTowards(platform::Vec2 from, platform::Vec2 to, float speed,
                                        float dt) {
    const float d = (to - from).length();
    if (d > kFollowGap) {
        // Speed rises with distance: at twice kFollowGap t is 0.5, so the speed is halfway between
        // speed and kTopSpeedFactor times speed.
        const float t = platform::clamp01((d - kFollowGap) / d);
        const float step = (speed + t * (kTopSpeedFactor * speed - speed)) * dt;
        // A step that would reach or pass the target lands on it, so a long frame cannot
        // overshoot.
        return step >= d ? to : from + (to - from) * (step / d);
    }
    if (d < kPersonalSpace) {
        const platform::Vec2 away = from - to;
        const float length = away.length();
        // Almost on top of the hero there is no usable direction; a zero vector keeps the light
        // still instead of dividing by nearly nothing.
        const platform::Vec2 direction = length > kZeroDirection ? away / length : platform::Vec2{};
        return from + direction * (speed * dt);
    }
    return from;
}

void lightFollow::start() {
    if (animCont) animCont->setBool(kCogido, false);
    if (luz) luz->outerRadius = kRadiusWaiting;
    // Saved before any movement, as this is where tp puts a respawning light back.
    posicionActual = entity().position();
    animPadre = getComponent<platform::Animator>();
    partAparecer = getComponent<platform::ParticleSystem>();
    audio = getComponent<platform::AudioSource>();
    invoke(1.0, [this] { lateStart(); });
}

void lightFollow::lateStart() {
    target = world().findWithTag("Player");
}

void lightFollow::onTriggerEnter(platform::Collider& other) {
    if (!other.entity().compareTag("Player")) return;
    // One that is going for good would leave the hero lit once it is destroyed.
    if (leaving_) return;
    target = &other.entity();
    if (cogido) return;  // touched again while it follows: its time runs on
    startSequence(GrowLightRadius());
    if (animCont) animCont->setBool(kCogido, true);
    tiempoCogido = 0;
    cogido = true;
    if (partAparecer) partAparecer->play();
    playClip(0);
    if (!player) player = world().findFirst<PlayerMovement>();
    if (player) player->playerLuce = true;
}

platform::Sequence lightFollow::GrowLightRadius() {
    const double begun = world().time().gameTime();
    // Time is read from the game clock, so growth does not depend on frame rate. After one second
    // half of kRadiusGrowth has been added; the added part stops rising at two.
    for (double e = 0; e < kGrowSeconds; e = world().time().gameTime() - begun) {
        if (luz) luz->outerRadius = kRadiusWaiting + kRadiusGrowth * std::min(float(e) / 2, 1.f);
        co_await platform::nextFrame();
    }
}

void lightFollow::update() {
    // The search repeats each frame until the hero exists; the frame that finds him here also
    // turns his own light down to 0.
    if (!player) {
        player = world().findFirst<PlayerMovement>();
        if (player && player->luzPlayer) player->luzPlayer->intensity = 0;
    }
    if (!cogido) return;
    if (!target) target = world().findWithTag("Player");
    if (!target) return;

    const float dt = static_cast<float>(world().time().deltaTime());
    const platform::Vec2 hero = target->position();
    entity().setPosition(stepTowards(entity().position(), hero, speed, dt));
    // Compared after the move, so the sprite faces the hero from its new position.
    if (renderer) renderer->flipX = hero.x < entity().position().x;

    tiempoCogido += dt;
    if (tiempoCogido >= kFollowSeconds) {
        acabaTiempo();
        // cogido stays true until tp runs, so without this reset the next frame could call
        // acabaTiempo again and schedule a second tp.
        tiempoCogido = 0;
    }
}

void lightFollow::setFlags(bool on) {
    // Pickup raises the flag on animCont alone; the animator on this entity gets it only when the
    // light leaves.
    if (animPadre) animPadre->setBool(kCogido, on);
    if (animCont) animCont->setBool(kCogido, on);
}

void lightFollow::acabaTiempo() {
    setFlags(true);
    target = nullptr;
    playClip(1);
    if (player) player->playerLuce = false;
    invoke(kLeaveSeconds, [this] { tp(); });
}

void lightFollow::tp() {
    cogido = false;
    if (respawn) {
        setFlags(false);
        target = nullptr;
        if (renderer) renderer->flipX = flipXAlVolver;
        entity().setPosition(posicionActual);
        return;
    }
    // The entity lives on for kVanishSeconds, and this flag makes onTriggerEnter ignore touches in
    // that time.
    leaving_ = true;
    if (partAparecer) partAparecer->stop();
    world().destroy(&entity(), kVanishSeconds);
}

void lightFollow::playClip(std::size_t index) {
    // A missing source, a short list or an empty slot just means silence.
    if (audio && index < clips.size() && clips[index]) audio->playOneShot(clips[index]);
}

}  // namespace quimby
