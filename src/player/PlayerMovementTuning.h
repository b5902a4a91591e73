#pragma once
// The hero's fixed numbers: the feel of steering, jumping, flight and the robot form.
#include "platform/core/math.h"

namespace quimby::playerTuning {

constexpr float kGravity = 4.0f;        // gravity scale while walking, jumping and falling
constexpr float kFlightGravity = 0.4f;  // gravity scale while flying and falling
constexpr float kTouchSnap = 0.2f;      // a touch stick beyond this steers at full speed
constexpr float kGlideSnap = 0.7f;      // the glider's touch stick snaps beyond this
constexpr float kRisingFast = 1.5f;     // rising faster than this never counts as grounded
constexpr float kRayLength = 0.5f;      // the ground rays, from just below the box corners
constexpr float kRayGap = 0.01f;
constexpr float kRobotBurst = 15.0f;  // pound and up-thrust speed
constexpr float kRobotBurstTime = 0.001f;
constexpr float kDashTime = 0.1f;
constexpr int kMagazine = 3;             // robot shots
constexpr float kShakeAmplitude = 2.0f;  // death and heavy hits
constexpr float kShakeFrequency = 1.0f;
constexpr double kShakeTime = 0.1;
constexpr double kReloadDelay = 1.0;  // death to the level's reload
constexpr platform::Vec2 kRocketFacingRight{-0.22f, 0.2f};
constexpr platform::Vec2 kRocketMirrored{0.28f, 0.2f};

}  // namespace quimby::playerTuning
