#pragma once
// The hero's fixed numbers: the feel of steering, jumping, flight, the robot form, the beat and
// the shakes. Numbers content sets (speed, jumpingPower, dashingPower, ...) are fields instead.
#include "platform/core/math.h"

namespace quimby::playerTuning {

// --- Gravity, steering and the ground check --------------------------------------------------
constexpr float kGravity = 4.0f;          // gravity scale while walking, jumping and falling
constexpr float kFlightGravity = 0.4f;    // gravity scale while flying and falling
constexpr float kTouchSnap = 0.2f;        // a touch stick beyond this steers at full speed
constexpr float kGlideSnap = 0.7f;        // the glider's touch stick snaps beyond this
constexpr float kRisingFast = 1.5f;       // rising faster than this never counts as grounded
constexpr float kRayLength = 0.5f;        // the ground rays, from just below the box corners
constexpr float kRayGap = 0.01f;          // how far below the box the ground rays start
constexpr float kLandingSoundGap = 1.0f;  // seconds from one landing sound to the next
constexpr float kHeadBumpNormal = -0.5f;  // a contact normal below this in y hits the head

// --- Flight ----------------------------------------------------------------------------------
constexpr float kFlightRefill = 1.0f;  // seconds of flight given back on the ground
// Playback speeds of the flight-time indicator: running, and frozen while a dash lasts.
constexpr float kIndicatorRunning = 1.0f;
constexpr float kIndicatorFrozen = 0.0f;

// --- The dash and the robot form -------------------------------------------------------------
constexpr float kDashTime = 0.1f;                          // seconds a level dash lasts
constexpr float kRobotBurst = 15.0f;                       // pound and up-thrust speed
constexpr float kRobotBurstTime = 0.001f;                  // seconds a pound or up-thrust lasts
constexpr platform::Color kRobotDashColor{1, 0.5f, 0, 1};  // the robot's dash effects, orange
constexpr int kMagazine = 3;                               // robot shots
constexpr float kShotReload = 1.0f;  // seconds for one robot shot to come back
// The glider's rocket effect, beside the hero's back: facing right, and mirrored.
constexpr platform::Vec2 kRocketFacingRight{-0.22f, 0.2f};
constexpr platform::Vec2 kRocketMirrored{0.28f, 0.2f};

// --- The beat and its display ----------------------------------------------------------------
constexpr double kHalfBeat = 0.5;                        // seconds of each of the beat's waits
constexpr int kHalfBeatsPerBeat = 3;                     // half-beat waits in one beat
constexpr double kBeat = kHalfBeat * kHalfBeatsPerBeat;  // seconds from one jump to the next
constexpr double kBeatMarksLit = 0.5;       // seconds the beat display's marks stay lit
constexpr double kGlideRise = 0.2;          // seconds a glide jump rises before the glider floats
constexpr float kTrampolineBounce = 20.0f;  // upward speed off a trampoline
constexpr float kTrampolinePound = 25.0f;   // the same, landing on it with a robot pound

// --- Shakes and death ------------------------------------------------------------------------
constexpr float kShakeAmplitude = 2.0f;  // death and heavy hits: the camera noise's amplitude
constexpr float kShakeFrequency = 1.0f;  // ... its frequency gain
constexpr double kShakeTime = 0.1;       // ... and how many seconds it lasts
constexpr double kReloadDelay = 1.0;     // death to the level's reload

}  // namespace quimby::playerTuning
