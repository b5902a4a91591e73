#pragma once
// The rule of one-way platforms: solid for what rests on or lands on them from above,
// passable for what comes from below or from the side.
#include <box2d/box2d.h>

namespace platform {

// How far below the platform's top the lowest point of a body may be and still be caught (a
// body that stopped rising just inside is lifted onto the platform).
constexpr float kOneWayLandingDepth = 0.2f;
// Moving up faster than this, relative to the platform, a body passes through.
constexpr float kOneWayRisingSpeed = 0.5f;

// True when `other` should collide with the one-way `platform` in a step of `dt` seconds.
// A falling body is caught as deep as its fall in one step reaches, so fast falls land too.
bool oneWayHolds(const b2Fixture& platform, const b2Fixture& other, float dt);

}  // namespace platform
