#pragma once
// Records the hero's run while the level's chronometer runs: his drawn position, facing and
// sprite at a fixed rate from the chronometer's start. When the graded time becomes the
// level's best time, the path is written to the level's ghost file for ghostRunner to replay.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "progression/ghostPath.h"

namespace platform {
class SpriteRenderer;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;
class timerClock;
class Watermelon;

class ghostRecorder : public platform::Component {
  public:
    // Content.
    float sampleRate = 30;  // samples per second, 1 to 120

    // State.
    bool recording = false;    // the chronometer runs and the goal is not yet touched
    std::int32_t samples = 0;  // taken so far
    float bestAtStart = 0;     // the level's best time when the run began
    bool written = false;      // this run's path went to the ghost file
    platform::Ref<timerClock> clock;
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<Watermelon> watermelon;
    platform::Ref<platform::Entity> hero;

    void start() override;
    void lateUpdate() override;

  private:
    void takeSamples(double elapsed);
    void finish();
    bool newBest() const;

    ghost::Path path_;
    bool decided_ = false;  // the graded run was looked at
};

}  // namespace quimby
