#pragma once
// A flat ground (top at y = 0.5) with physics, sound, animators and the hero standing on it,
// where a test places the shipped templates of level objects and moves the hero among them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/core/world.h"
#include "player/PlayerMovement.h"

namespace platform {
class AudioSource;
class BoxCollider;
class CameraNoise;
}  // namespace platform

namespace levelobjects {

class LevelObjectsTest : public ::testing::Test {
  public:
    static constexpr double kFrame = 0.02;  // one physics step per frame
    static constexpr float kGroundTop = 0.5f;
    static constexpr platform::Vec2 kAway{30, 1};  // where the hero touches nothing

  protected:
    std::unique_ptr<platform::World> world;
    quimby::PlayerMovement* hero = nullptr;
    platform::Entity* heroEntity = nullptr;
    platform::CameraNoise* noise = nullptr;  // the follow camera's

    void SetUp() override;
    void TearDown() override;

    // A copy of a shipped template (a content path under templates/level/).
    platform::Entity* place(const std::string& name, platform::Vec2 at);
    void frames(int count = 1);
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    // The hero put down at `at` (his body goes with him), then `settle` frames.
    void heroTo(platform::Vec2 at, int settle = 2);
    platform::BoxCollider& heroBox();
    // One-shot clips a source has started and not yet finished.
    int oneShots(const platform::AudioSource& source) const;
};

}  // namespace levelobjects
