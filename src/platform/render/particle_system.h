#pragma once
// Particle effects: round soft particles (or a sprite) emitted from a circle around the
// entity at `emissionRate` per second plus `burstCount` at the start of each cycle, living
// `startLifetime` seconds, moving at `startSpeed` in random directions (or along
// `direction`, spread by `spreadAngle`) under `gravity`, fading out. A cycle lasts
// `duration` seconds and repeats when `loop` is on.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/render/render_listed.h"
#include "platform/render/sorting_layer.h"
#include "platform/render/sprite.h"

namespace platform {

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    Color color;
};

class ParticleSystem : public RenderListed<ParticleSystem> {
  public:
    Color startColor;
    Color endColor{1, 1, 1, 0};
    float startLifetime = 1;
    float startSpeed = 1;
    float startSize = 0.1f;
    float endSize = -1;  // negative: the start size throughout
    float emissionRate = 10;
    int burstCount = 0;
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    Vec2 gravity;  // world units per second squared
    float shapeRadius = 0;
    Vec2 direction;          // (0, 0): every direction
    float spreadAngle = 30;  // degrees either side of `direction`
    bool worldSpace = true;  // particles stay where they were emitted
    int maxParticles = 500;
    Sprite sprite;  // empty: soft discs
    SortingLayer sortingLayer;
    int orderInLayer = 0;

    void play();
    void stop();  // stops emitting; living particles fade out
    void clear();
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    // One step of simulation (the render system calls it after the updates).
    void simulate(float dt);

    void awake() override;

  private:
    void emit(int count);
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    bool burstDone_ = false;
    Random random_;  // its own, so effects never shift the game's random sequence
};

}  // namespace platform
