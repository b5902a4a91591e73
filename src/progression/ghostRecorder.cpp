/*
 * Turns a timed run into a list of poses and saves it only when it beats the best time known at
 * its start. start decides whether the run is timed; lateUpdate then samples until the goal is
 * touched, waits for the grading and calls finish once. Sample times count from the clock's
 * tiempoInicio, so the path begins with the chronometer and not with the scene.
 */
#include "progression/ghostRecorder.h"

#include <string>

#include "core/gameMANAGEMENT.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/drawn_pose.h"
#include "platform/render/sprite_renderer.h"
#include "progression/Watermelon.h"
#include "progression/ghostFile.h"
#include "progression/timerClock.h"

namespace quimby {

namespace {
// A frame that lands a hair before a sample's time still takes it.
constexpr double kSampleSlack = 1e-4;
}  // namespace

QUIMBY_COMPONENT(ghostRecorder, t) {
    QUIMBY_FIELDS(t, sampleRate).range(ghost::kMinRate, ghost::kMaxRate);
    QUIMBY_FIELDS(t, recording, samples, bestAtStart, written, clock, gameManagement, watermelon,
                  hero);
}

void ghostRecorder::start() {
    clock = world().findFirst<timerClock>();
    watermelon = world().findFirst<Watermelon>();
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    if (!clock) {
        platform::logLine("ghostRecorder on '" + entity().name() +
                          "': the scene has no timerClock, no ghost is recorded");
        return;
    }
    recording = clock->melonCogido;
    if (!recording) return;
    // A level with no best-time slot keeps no time, so no run of it is a best (0: none below).
    bestAtStart = 0;
    // Copied before the run: by the time finish looks, the slot may already hold this run's own
    // time, and the comparison would fail.
    if (gameManagement && watermelon && watermelon->numNivel >= 0 &&
        static_cast<std::size_t>(watermelon->numNivel) < gameManagement->gemsTime.size())
        bestAtStart = gameManagement->gemsTime[static_cast<std::size_t>(watermelon->numNivel)];
    path_ = {};
    path_.sceneName = world().activeScene().name;
    path_.sampleRate = sampleRate;
}

void ghostRecorder::lateUpdate() {
    if (!clock || decided_) return;
    // The touch is tested before sampling, so the frame that sees it adds no more samples.
    if (recording && clock->metaDetectada) recording = false;
    if (recording) takeSamples(static_cast<float>(world().time().gameTime()) - clock->tiempoInicio);
    if (!recording && clock->timechecked) finish();
}

void ghostRecorder::takeSamples(double elapsed) {
    if (!hero) hero = world().findWithTag("Player");
    if (!hero) return;
    const std::size_t most = ghost::maxSamples(sampleRate);
    // Sample k belongs to time k / sampleRate, so a slow frame adds several samples of the same
    // pose: at rate 30, a step from 0.05 s to 0.1 s adds samples 2 and 3. A hero found late fills
    // the missed times the same way.
    while (path_.samples.size() < most &&
           static_cast<double>(path_.samples.size()) / sampleRate <= elapsed + kSampleSlack) {
        ghost::Sample s;
        const platform::Vec2 at = platform::drawnPosition(*hero);
        s.x = at.x;
        s.y = at.y;
        if (auto* look = hero->getComponent<platform::SpriteRenderer>()) {
            s.flipX = look->flipX;
            if (look->enabled() && look->sprite)
                s.sprite = path_.spriteIndex(look->sprite.reference());
        }
        path_.samples.push_back(s);
    }
    samples = static_cast<std::int32_t>(path_.samples.size());
}

// The same rule the goal keeps the best time by: a final time below the one held.
bool ghostRecorder::newBest() const {
    return clock && clock->tiempoFinal < bestAtStart && !path_.samples.empty();
}

void ghostRecorder::finish() {
    // Set before the test, so a run is judged once whether or not it is saved.
    decided_ = true;
    if (!newBest()) return;
    path_.bestTime = clock->tiempoFinal;
    written = ghost::write(path_);
}

}  // namespace quimby
