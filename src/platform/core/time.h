#pragma once
// The two clocks of a run. Game time is scaled by the time scale and stops at scale 0; real
// time is never scaled. Headless runs advance both by the frame step, so they repeat exactly.
#include <cstdint>

namespace platform {

class Time {
  public:
    static constexpr double kFixedStep = 0.02;
    // Longest game time one frame may simulate, so a stall does not trigger a spiral of steps.
    static constexpr double kMaxFrameGameTime = 1.0 / 3.0;

    double timeScale = 1.0;

    // Time of the current frame; inside a fixed step, deltaTime is the fixed step.
    double deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double gameTime() const { return gameTime_; }
    double realTime() const { return realTime_; }
    double fixedTime() const { return fixedTime_; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Runtime bookkeeping (called by World).
    void beginFrame(double realDelta);
    void setInFixedStep(bool inside) { inFixedStep_ = inside; }
    void advanceFixedTime() { fixedTime_ += kFixedStep; }

  private:
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double gameTime_ = 0;
    double realTime_ = 0;
    double fixedTime_ = 0;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace platform
