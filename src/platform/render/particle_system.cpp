/*
 * Emits, moves, fades and retires the particles of one component. While playing, simulate steps
 * the live particles, removes the expired ones and then emits new ones, so these start at age 0
 * and can use the slots just freed. Stopping ends emission only: live particles run out their time
 * under simulate unless clear removes them.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/drawn_pose.h"
#include "platform/render/render_system.h"

namespace platform {

void ParticleSystem::play() {
    // Playing again mid-cycle changes nothing; only a stopped or finished system starts over,
    // burst included.
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    burstDone_ = false;
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    constexpr float kPi = 3.14159265f;
    Random& rng = random_;
    Vec2 origin = drawnPosition(entity());
    float base = std::atan2(direction.y, direction.x);
    // A zero direction has no heading, so particles then leave at any angle; otherwise spreadAngle
    // is the degrees to either side.
    bool aimed = direction.x != 0 || direction.y != 0;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        float a = rng.range(0.0f, 2 * kPi);
        // The square root spreads particles evenly over the disc: a draw of 0.25 lands at half the
        // radius, which encloses a quarter of the area.
        float r = shapeRadius > 0 ? shapeRadius * std::sqrt(rng.value01()) : 0;
        p.position = (worldSpace ? origin : Vec2{}) + Vec2{std::cos(a) * r, std::sin(a) * r};
        float heading = aimed ? base + rng.range(-spreadAngle, spreadAngle) * kPi / 180
                              : rng.range(0.0f, 2 * kPi);
        p.velocity = Vec2{std::cos(heading), std::sin(heading)} * startSpeed;
        // The floor keeps the division by lifetime in simulate defined.
        p.lifetime = std::max(0.01f, startLifetime);
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (!(dt > 0)) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        float t = clamp01(p.age / p.lifetime);
        p.color = lerp(startColor, endColor, t);
        p.size = endSize >= 0 ? lerp(startSize, endSize, t) : startSize;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    if (!burstDone_) {
        emit(burstCount);
        burstDone_ = true;
    }
    // Fractions of a particle carry over: at 10 a second and steps of 0.016, each adds 0.16, so
    // the seventh reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += std::max(0.0f, emissionRate) * dt;
    int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    emit(std::min(whole, maxParticles));
    cycleTime_ += dt;
    if (duration > 0 && cycleTime_ >= duration) {
        if (loop) {
            // Keeps the overshoot so cycles don't drift: 1.02 of a 1 second cycle continues at
            // 0.02. The next burst comes with the following step.
            cycleTime_ = std::fmod(cycleTime_, duration);
            burstDone_ = false;
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::awake() {
    random_.seed(entity().id() * 7919 + 17);
    if (playOnAwake) play();
}

QUIMBY_COMPONENT(ParticleSystem, t) {
    QUIMBY_FIELDS(t, startColor, endColor, startLifetime, startSpeed, startSize, endSize,
                  emissionRate, burstCount, duration, loop, playOnAwake, gravity, shapeRadius,
                  direction, spreadAngle, worldSpace, maxParticles, sprite, sortingLayer,
                  orderInLayer);
    QUIMBY_OPS(t, play, stop, clear);
}

}  // namespace platform
